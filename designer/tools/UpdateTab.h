#pragma once

#include "net/UpdateCheck.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace studio {

// "在线更新", tab 5: the installed and the latest versions of the kernel,
// the effect library and the template library.
class UpdateTab : public QWidget {
    Q_OBJECT
public:
    explicit UpdateTab(QWidget *parent = nullptr);

    // Fills the "当前版本：" column.
    void showInstalled(const UpdateVersions &installed);
    // `CheckNewVersion`.
    void check(const QUrl &server);

    UpdateCheck &updateCheck() { return m_check; }
    // The table of versions and the description, as copied with Ctrl+C.
    QString versionsText() const;
    QStringList latestTexts() const;
    QString descriptionText() const;
    bool isUpdateEnabled() const;
    QString updateButtonText() const;

signals:
    void checkWanted();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showAnswer(const UpdateAnswer &answer);
    void refuseUpdate();

    UpdateCheck m_check;
    UpdateVersions m_installed;
    QLabel *m_current[3];
    QLabel *m_latest[3];
    QLabel *m_description;
    QPushButton *m_checkAgain;
    QPushButton *m_update;
};

} // namespace studio
