#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace page {
class PageDocument;
}

namespace studio::library {
struct PictureCopy;
}

namespace studio {

class ObjectAdder;
class PageEditor;

// Exporting objects of the open page as a library package and importing a
// package into it. Each command rebuilds its work folder in steps that pause
// so that the user can read the status texts; the pause is a parameter so
// that tests need not wait. One command runs at a time, and one that finds
// another page open when it resumes stops.
class LibraryCommands : public QObject {
    Q_OBJECT
public:
    // Asks where the package goes, proposing a name; empty: cancelled.
    using AskPackagePath = std::function<QString(const QString &proposal)>;
    // What an import will bring, shown before anything changes.
    struct ImportPreview {
        // The package's objects drawn on the open page's size.
        QImage picture;
        int objects = 0;
        // The pictures of `res` the import replaces by others of the same name.
        QStringList replaced;
    };
    // True: go on with the import.
    using ConfirmImport = std::function<bool(const ImportPreview &)>;

    LibraryCommands(PageEditor &editor, ObjectAdder &adder, const QString &exportFolder,
                    const QString &importFolder, int pauseMs = 800, QObject *parent = nullptr);

    bool isRunning() const { return m_running; }
    // The selection as XML ids in the order it was made; the last selected
    // object counts when it is empty.
    void exportSelected(const QList<int> &selection, int lastSelected, const AskPackagePath &ask);
    void exportAll(const AskPackagePath &ask);
    void importPackage(const QString &packagePath);
    // Without one, an import goes on without asking.
    void setConfirmImport(ConfirmImport confirm) { m_confirmImport = std::move(confirm); }

    // The proposed name of a package made today.
    static QString proposedName();

signals:
    void statusText(const QString &text);
    // A text for the user, shown in a message box.
    void message(const QString &text);
    // The command ended, whatever became of it.
    void finished();

private:
    struct Step {
        bool pausesFirst;
        std::function<bool()> work;
    };
    // Runs the steps in order, each after the pause when it asks for one, and
    // after the user interface caught up; a step that returns false ends them.
    void run(QList<Step> steps);
    // The work folder emptied, then made anew with a pause before.
    QList<Step> rebuilding(const QString &workFolder);
    void next(QList<Step> steps);
    void exportCollected(const QString &collected, const AskPackagePath &ask);
    bool finishExport(const QByteArray &document, const QStringList &pictures,
                      const AskPackagePath &ask);
    bool finishImport(const QString &packagePath);
    ImportPreview previewOf(const page::PageDocument &package,
                            const QList<library::PictureCopy> &plan) const;
    // The step failed: the user reads why; the work folder goes.
    bool stop(const QString &why, const QString &workFolder);
    bool samePage() const;

    PageEditor &m_editor;
    ObjectAdder &m_adder;
    const QString m_exportFolder;
    const QString m_importFolder;
    const int m_pauseMs;
    ConfirmImport m_confirmImport;
    bool m_running = false;
    QString m_pagePath;
};

} // namespace studio
