#pragma once

#include "project/Catalogue.h"
#include "project/ProjectFiles.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;

namespace studio {

class StudioPaths;

// The New Project tool: name, place, controller address, screen size, and
// a device and template from the catalogues with page previews. It keeps
// what was typed between uses.
class NewProjectTab : public QWidget {
    Q_OBJECT
public:
    explicit NewProjectTab(const StudioPaths &paths, QWidget *parent = nullptr);

    // Loads the catalogues on first use and proposes a name and place.
    void prepare(const QString &location, const QString &proposedName);
    studio::projects::NewProjectChoice choice() const;

    // The user's choices, for the tests as for the dialog.
    void chooseDevice(int row);
    void chooseTemplate(int row);
    void showNextPreview(int step = 1);
    QString previewTitle() const;
    int previewCount() const { return int(m_previews.size()); }

    // A controller answered the search: its address goes into "中控IP:".
    void showFoundHost(const QString &address);

signals:
    void hostSearchWanted();
    void okClicked();
    void cancelClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadDevices();
    void loadTemplates(const QString &catalogue);
    void fill(QListWidget *list, const QList<studio::projects::CatalogueRow> &rows,
              const QString &iconFolder);
    void clearTemplate();

    const StudioPaths &m_paths;
    QLineEdit *m_name;
    QLineEdit *m_location;
    QLineEdit *m_host;
    QLineEdit *m_width;
    QLineEdit *m_height;
    QListWidget *m_devices;
    QListWidget *m_templates;
    QLabel *m_preview;
    QLabel *m_title;
    QLabel *m_description;
    QList<studio::projects::CatalogueRow> m_deviceRows;
    QList<studio::projects::CatalogueRow> m_templateRows;
    QString m_templateFolder;
    QString m_templateCaption;
    QStringList m_previews;
    int m_previewPosition = 0;
};

} // namespace studio
