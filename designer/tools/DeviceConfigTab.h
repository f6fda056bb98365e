#pragma once

#include "net/DeviceList.h"

#include <QTimer>
#include <QWidget>

#include <chrono>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace studio {

class DeviceConfigLink;
struct DeviceSettings;

// "设备网络配置工具", tab 8 of the tools dialog: finds the controllers on
// the network, shows the chosen one's settings and sends it new ones, with
// a log of every request and answer.
class DeviceConfigTab : public QWidget {
    Q_OBJECT
public:
    // `tick`: the step of the search and set timers.
    DeviceConfigTab(DeviceConfigLink &link, DeviceList &devices,
                    std::chrono::milliseconds tick = std::chrono::seconds(1),
                    QWidget *parent = nullptr);

    // The tool opens: DHCP mode, the given addresses in the local-address box.
    void prepare(const QStringList &addresses);
    // The tool closes: the rows go, the searches stop.
    void clear();

    // "     1. 搜索设备" and "3.  立即设置".
    void search();
    void setNow();
    // A click on a row.
    void chooseRow(int row);
    void handleAnswer(const QString &text, const QString &sender);

    QListWidget &deviceList() { return *m_devices; }
    QString resultText() const;
    QString searchButtonText() const;
    bool isSearchEnabled() const;
    bool isSetEnabled() const;
    bool isNotFoundShown() const;
    bool isAddressErrorShown() const;
    bool isDhcpMode() const;
    QWidget *focusedBox() const;
    quint16 targetPort() const { return m_targetPort; }
    QString logText() const;
    // The boxes of the settings editor, in the order address, mask, gateway, DNS 1, DNS 2.
    QList<QLineEdit *> boxes() const;
    void setDhcpMode(bool dhcp);
    void chooseLocalAddress(const QString &address);

signals:
    // "打开编程界面": the controller's page in the system's browser.
    void devicePageWanted(const QString &address);
    void csvWanted(const QString &csv);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void takeAnswer(const QString &text);
    void fillLocalAddresses(const QStringList &addresses);
    QWidget *buildEditor();
    QWidget *buildLog();
    void SearchVarnex_Show(const QString &mac);
    void ListBoxAdddevItem(int row);
    void SelDevListItem();
    void showDeviceCount();
    void searchTick();
    void setTick();
    void showMode();
    // The settings as typed, blanks removed and the mask made up where the
    // check does so; false with the error label and the focus when refused.
    bool readSettings(DeviceSettings &settings);
    QString chosenLocal() const;
    QStringList listedAddresses() const;
    QString selectedAddress() const;
    void log(const QString &line);
    void deviceMenu(const QPoint &at);

    DeviceConfigLink &m_link;
    DeviceList &m_list;
    QComboBox *m_local;
    QPushButton *m_refresh;
    QPushButton *m_search;
    QProgressBar *m_busy;
    QLabel *m_notFound;
    QListWidget *m_devices;
    QLabel *m_chooseHint;
    QRadioButton *m_dhcp;
    QRadioButton *m_fixed;
    QButtonGroup *m_modes;
    QLineEdit *m_address;
    QLineEdit *m_netmask;
    QLineEdit *m_gateway;
    QLineEdit *m_dns1;
    QLineEdit *m_dns2;
    QLabel *m_addressHint;
    QLabel *m_addressError;
    QLabel *m_rawReply;
    QLabel *m_mac;
    QLabel *m_result;
    QPushButton *m_set;
    QListWidget *m_log;
    QPushButton *m_copyLog;
    QPushButton *m_saveCsv;
    QTimer m_searchTimer;
    QTimer m_setTimer;
    int m_searchTicks = 0;
    int m_setTicks = 0;
    quint16 m_targetPort = 8800;
};

} // namespace studio
