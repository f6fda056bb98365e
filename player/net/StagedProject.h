#pragma once

#include <QString>

#include <functional>

// A new project put together in a staging folder beside the project folder
// ("sdata.part" beside "sdata"), then put in its place in one step, so that
// the project folder holds either the previous project or the whole new
// one. The previous project is set aside ("sdata.old") only between two
// renames and removed after them; a program that ends in between leaves it
// to `recover`.
class StagedProject {
public:
    explicit StagedProject(const QString &projectFolder);
    // The staging folder goes unless it became the project.
    ~StagedProject();
    StagedProject(const StagedProject &) = delete;
    StagedProject &operator=(const StagedProject &) = delete;

    // Clears away what an interrupted download left beside the project
    // folder: a staging folder goes; a previous project set aside comes
    // back unless the new one already took its place.
    static void recover(const QString &projectFolder);

    // Recovers, then makes an empty staging folder. Empty when done, or
    // why not, for the user.
    QString prepare();
    QString folder() const { return m_staging; }
    // Adds the previous project's files that the staging folder lacks (a
    // download brings only what its index lists; the rest stays), then
    // swaps the two folders. Empty when done, or why not, for the user; the
    // previous project is then as it was.
    QString replaceProject(const std::function<bool()> &stopRequested);

private:
    QString addPreviousFiles(const std::function<bool()> &stopRequested) const;

    const QString m_project;
    const QString m_staging;
    const QString m_previous;
    bool m_replaced = false;
};
