#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace studio {

// "从APP直接向中控串口发送数据（无需在中控编程）": builds the task that has the
// controller send data out of a serial port, and tries it on the controller.
class SerialPanel : public QWidget {
    Q_OBJECT
public:
    explicit SerialPanel(QWidget *parent = nullptr);

    // `AutoCreatComCode`: the task as the fields say now.
    QString task() const;

signals:
    // "完成" with data of two characters or more.
    void taskMade(const QString &task);
    // "测试": the task to send to the controller as it is.
    void testWanted(const QString &task);

private:
    QComboBox *m_port;
    QComboBox *m_rate;
    QComboBox *m_parity;
    QLabel *m_dataLabel;
    QLineEdit *m_data;
    QCheckBox *m_hex;
};

} // namespace studio
