/*
 * Builds a serial-send task string through actions::serialTask from port, rate, parity, data and
 * the hex choice. The done button emits taskMade and hides the panel only when the data has at
 * least MinDataChars characters, and colours the data label either way. The test button emits the
 * task with "&debug=1" appended every time, whatever the data's length.
 */
#include "SerialPanel.h"

#include "base/Messages.h"
#include "project/ActionRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace studio {

namespace {
constexpr int SerialPorts = 15;
// Data shorter than this makes no task; its label turns red.
constexpr int MinDataChars = 2;
constexpr QRgb Refused = 0xFFFF0000;
constexpr QRgb Accepted = 0xFF000000;
} // namespace

SerialPanel::SerialPanel(QWidget *parent)
    : QWidget(parent), m_port(new QComboBox), m_rate(new QComboBox), m_parity(new QComboBox),
      m_dataLabel(new QLabel(ui("数  据:"))), m_data(new QLineEdit),
      m_hex(new QCheckBox(ui("16进制(HEX)"))) {
    m_port->setObjectName(QStringLiteral("SerialPort"));
    m_data->setObjectName(QStringLiteral("SerialData"));
    m_hex->setObjectName(QStringLiteral("SerialHex"));
    m_rate->setObjectName(QStringLiteral("SerialRate"));
    m_parity->setObjectName(QStringLiteral("SerialParity"));
    // An empty entry at index 0 puts com1 to com15 at indexes 1 to 15. The index, not the text,
    // goes to serialTask, and index 1, com1, is the default.
    m_port->addItem(QString());
    for (int port = 1; port <= SerialPorts; ++port)
        m_port->addItem(QStringLiteral("com%1").arg(port));
    m_port->setCurrentIndex(1);
    // 9600 comes first, so it is the default; rate and parity go to serialTask as their shown
    // text.
    m_rate->addItems({QStringLiteral("9600"), QStringLiteral("2400"), QStringLiteral("4800"),
                      QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")});
    m_parity->addItems({QStringLiteral("n"), QStringLiteral("o"), QStringLiteral("e")});

    auto *fields = new QFormLayout;
    fields->addRow(ui("中控串口:"), m_port);
    fields->addRow(ui("波特率:"), m_rate);
    fields->addRow(ui("校验位:"), m_parity);
    fields->addRow(m_dataLabel, m_data);
    fields->addRow(m_hex);
    auto *done = new QPushButton(ui("完成"));
    auto *cancel = new QPushButton(ui("取消"));
    auto *test = new QPushButton(ui("测试"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(test);
    buttons->addWidget(done);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ui("从APP直接向中控串口发送数据（无需在中控编程）")));
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(done, &QPushButton::clicked, this, [this] {
        // Counts QString characters, hex or not: "A" is refused and "AB" accepted.
        const bool enough = m_data->text().size() >= MinDataChars;
        QPalette palette = m_dataLabel->palette();
        // Each accepted try turns the label back from red.
        palette.setColor(QPalette::WindowText, QColor::fromRgba(enough ? Accepted : Refused));
        m_dataLabel->setPalette(palette);
        if (!enough)
            return;
        emit taskMade(task());
        hide();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    // Unlike the done button, this neither checks the data length nor hides the panel.
    connect(test, &QPushButton::clicked, this,
            [this] { emit testWanted(task() + QStringLiteral("&debug=1")); });
}

QString SerialPanel::task() const {
    return actions::serialTask(m_port->currentIndex(), m_rate->currentText(),
                               m_parity->currentText(), m_data->text(), m_hex->isChecked());
}

} // namespace studio
