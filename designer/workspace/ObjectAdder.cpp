/*
 * Adds picture buttons, templates and library packages to the open page, all through addGroup.
 * Button and template additions first copy their pictures into the project with importIntoProject,
 * then build or load a PageDocument group. addGroup measures the group with groupBounds and shifts
 * it with placeGroup and moveElement so it lands inside the page at the point. It then inserts the
 * elements in a single changeDocument call. Library packages skip placement and keep their names.
 */
#include "ObjectAdder.h"
#include "base/Messages.h"

#include "GroupPlacement.h"
#include "ObjectNames.h"
#include "PageEditor.h"
#include "page/PageNames.h"
#include "project/ProjectFiles.h"
#include "project/ProjectPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace attr = page::names::attr;

namespace studio {

namespace {

// A group of one push button, at 0, 0 until it is placed.
page::PageDocument buttonGroup(const QString &picture, int type) {
    page::PageDocument group;
    // With no settings element, the button is child 0, which the callers write to by index.
    group.loadFromText(QStringLiteral("<data/>"), QString());
    const int button = group.appendElement(page::names::Button);
    group.setValue(button, attr::X, QStringLiteral("0"));
    group.setValue(button, attr::Y, QStringLiteral("0"));
    group.setValue(button, attr::Alpha, QStringLiteral("100"));
    group.setValue(button, attr::Alpha2, QStringLiteral("50"));
    group.setValue(button, attr::src, picture);
    group.setValue(button, attr::type, QString::number(type));
    return group;
}

} // namespace

QString ObjectAdder::importIntoProject(const QString &file) const {
    const QFileInfo source(file);
    if (!source.isFile() || !m_editor.isOpen())
        return QString();
    const QString target = project::picturePath(m_editor.ProjectRootPath(), source.fileName());
    // A file already at its place in the project is not copied again; only its name is returned.
    if (QFileInfo(target).absoluteFilePath() == source.absoluteFilePath())
        return source.fileName();
    if (QString refusal; !projects::mayWrite(m_editor.ProjectRootPath(), target, &refusal)) {
        m_editor.tellNotWritten(refusal);
        return QString();
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Any older file of that name is removed first, since QFile::copy does not overwrite.
    QFile::remove(target);
    // The name within the project, not a full path, is returned; a failed copy gives empty.
    return QFile::copy(file, target) ? source.fileName() : QString();
}

int ObjectAdder::addImageButton(const QString &picture, const QPoint &at) {
    const QString name = importIntoProject(picture);
    if (name.isEmpty())
        return -1;
    page::PageDocument group = buttonGroup(name, 1);
    group.setValue(0, attr::Task, QString());
    group.setValue(0, attr::iAngle, QStringLiteral("0"));
    // value(0, -1) gives the first added XML id, or -1 when nothing was inserted.
    return addGroup(ui(messages::steps::AddPicture), group, at, Counted::Yes).value(0, -1);
}

int ObjectAdder::addStyledButton(const StyledButton &button, const QPoint &at) {
    const QString picture = importIntoProject(button.picture);
    if (picture.isEmpty())
        return -1;
    const QString background =
        button.background.isEmpty() ? QString() : importIntoProject(button.background);
    page::PageDocument group = buttonGroup(picture, button.type);
    // The kinds' attributes in the order panels have always read them.
    group.setValue(0, attr::Task, QString());
    // Type 1 gets only Task. Type 2 adds value and Tag. Type 3 adds value, RichEfect, MaxAngel and
    // onChange. Type 4 adds value, RichEfect and onChange.
    if (button.type >= 2)
        group.setValue(0, attr::value, QStringLiteral("0"));
    if (button.type == 2)
        group.setValue(0, attr::Tag, button.group);
    if (button.type == 3 || button.type == 4)
        group.setValue(0, attr::RichEfect, QStringLiteral("true/false"));
    if (button.type == 3)
        group.setValue(0, attr::MaxAngel, QStringLiteral("300"));
    if (button.type == 3 || button.type == 4)
        group.setValue(0, attr::onChange, QString());
    if (!background.isEmpty()) {
        // Size 0: the background shows at its picture's own size.
        const int part = group.appendPart(0, page::names::BG);
        group.setPartValue(0, part, attr::X, QStringLiteral("0"));
        group.setPartValue(0, part, attr::Y, QStringLiteral("0"));
        group.setPartValue(0, part, attr::src, background);
        group.setPartValue(0, part, attr::Width, QStringLiteral("0"));
        group.setPartValue(0, part, attr::Height, QStringLiteral("0"));
    }
    // Without a background the button goes to the page's corner.
    return addGroup(ui(messages::steps::AddStyledButton), group,
                    background.isEmpty() ? QPoint(0, 0) : at, Counted::Yes)
        .value(0, -1);
}

QList<int> ObjectAdder::addTemplate(const QString &templateFile, const QPoint &at) {
    page::PageDocument group;
    if (!m_editor.isOpen() || !group.load(templateFile))
        return {};
    const QString folder = QFileInfo(templateFile).absolutePath() + QDir::separator();
    // Picture names in a template are relative to the template's folder. Imports that fail are
    // ignored here.
    const auto import = [&](const QString &picture) {
        if (!picture.isEmpty())
            importIntoProject(folder + project::toNativeName(picture));
    };
    for (int i = 0; i < group.childCount(); ++i) {
        import(group.value(i, attr::src));
        for (int part = 0; part < group.partCount(i); ++part)
            import(group.partValue(i, part, attr::src));
    }
    return addGroup(ui(messages::steps::AddTemplate), group, at, Counted::No);
}

QList<int> ObjectAdder::addLibrary(const page::PageDocument &library) {
    if (!m_editor.isOpen())
        return {};
    // No point, so the group is not shifted; names are kept as brought.
    return addGroup(ui(messages::library::UndoStep), library, std::nullopt, Counted::No,
                    Naming::AsBrought);
}

QList<int> ObjectAdder::addGroup(const QString &description, const page::PageDocument &group,
                                 const std::optional<QPoint> &at, Counted counted, Naming naming) {
    const LoadedPage &page = m_editor.loaded();
    QPoint shift;
    if (at) {
        const QRect bounds = groupBounds(group, m_editor.ProjectRootPath());
        // Example: bounds at (10, 20), 200×100, dropped at (700, 50) on an 800×600 page.
        // placeGroup gives (600, 50), so the shift is (590, 30).
        shift =
            placeGroup(bounds, *at, QSize(page.TargetWide, page.TargetHeight)) - bounds.topLeft();
    }
    // The count is taken from the page as loaded before this change, so it is the next number.
    const int count = page.addedCount + 1;
    QList<int> added;
    m_editor.edits().changeDocument(description, [&](page::PageDocument &doc) {
        if (counted == Counted::Yes)
            doc.setValue(0, attr::count, QString::number(count));
        for (int i = 0; i < group.childCount(); ++i) {
            const int xmlId = doc.insertElementText(doc.childCount(), group.elementText(i));
            // An element that cannot be inserted is skipped and is not returned or renamed.
            if (xmlId < 0)
                continue;
            // The shift is null when no point was given, or when the group's corner already lies
            // where it goes.
            if (!shift.isNull())
                moveElement(doc, xmlId, shift);
            added.append(xmlId);
        }
        // Only the newly added elements are renamed.
        if (naming == Naming::Unique)
            nameNewObjects(doc, added);
    });
    return added;
}

} // namespace studio
