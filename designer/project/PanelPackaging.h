#pragma once

#include "project/PackagingScratch.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>

namespace studio {

// The packaging command: the packaging tool beside the designer turns a
// project into a panel bundle. Before it starts, its kit (the archive
// "builder.dll" beside the designer) is unpacked once into a scratch folder
// on a thread of its own; the scratch folder goes when the designer closes.
// A scratch folder that is not the user's own is neither used nor removed.
class PanelPackaging : public QObject {
    Q_OBJECT
public:
    // `appPath` is the designer's folder with its delimiter.
    explicit PanelPackaging(const QString &appPath,
                            const QString &scratchFolder = packaging::scratchFolder(),
                            QObject *parent = nullptr);
    ~PanelPackaging() override;

    QString scratchFolder() const { return m_scratchFolder; }
    QString kitPath() const;
    QString toolPath() const;

    // Starts a build of the project named so; false while one is being prepared.
    bool build(const QString &projectName);
    bool UpzipingFiles() const { return m_UpzipingFiles; }
    // Waits for a build being prepared.
    void wait();
    void removeScratchFolder();

signals:
    // The kit is being unpacked: the user waits.
    void preparing();
    // The tool was started (or could not be) with these arguments.
    void toolStarted(bool started, const QStringList &arguments);
    // The scratch folder is not the user's own: the tool was not started.
    void scratchFolderRefused(const QString &folder);

private:
    // False when the scratch folder is there but not the user's own.
    bool ExtractBuilderKit();
    void startTool(const QString &projectName);

    const QString m_appPath;
    const QString m_scratchFolder;
    std::thread m_worker;
    std::atomic<bool> m_UpzipingFiles{false};
};

// Unpacks every entry of a ZIP archive below `folder`, with the Unix modes
// it records; entries that would land outside the folder are refused. False,
// with the reason, when the archive cannot be read or a file not written.
bool unpackArchive(const QString &archivePath, const QString &folder, QString *error);

} // namespace studio
