#include "ObjectAdder.h"

#include "PageEditor.h"
#include "page/PageNames.h"
#include "project/ProjectFiles.h"
#include "project/ProjectPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace attr = page::names::attr;

namespace studio {

QString ObjectAdder::importIntoProject(const QString &file) const {
    const QFileInfo source(file);
    if (!source.isFile() || !m_editor.isOpen())
        return QString();
    const QString target = project::picturePath(m_editor.ProjectRootPath(), source.fileName());
    if (QFileInfo(target).absoluteFilePath() == source.absoluteFilePath())
        return source.fileName();
    if (QString refusal; !projects::mayWrite(m_editor.ProjectRootPath(), target, &refusal)) {
        m_editor.tellNotWritten(refusal);
        return QString();
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    return QFile::copy(file, target) ? source.fileName() : QString();
}

int ObjectAdder::addImageButton(const QString &picture, const QPoint &at) {
    const QString name = importIntoProject(picture);
    if (name.isEmpty())
        return -1;
    int xmlId = -1;
    const int count = m_editor.loaded().addedCount + 1;
    m_editor.edits().changeDocument(QStringLiteral("add picture"), [&](page::PageDocument &doc) {
        doc.setValue(0, attr::count, QString::number(count));
        xmlId = doc.appendElement(page::names::Button);
        doc.setValue(xmlId, attr::X, QString::number(at.x()));
        doc.setValue(xmlId, attr::Y, QString::number(at.y()));
        doc.setValue(xmlId, attr::Alpha, QStringLiteral("100"));
        doc.setValue(xmlId, attr::Alpha2, QStringLiteral("50"));
        doc.setValue(xmlId, attr::src, name);
        doc.setValue(xmlId, attr::type, QStringLiteral("1"));
        doc.setValue(xmlId, attr::Task, QString());
        doc.setValue(xmlId, attr::iAngle, QStringLiteral("0"));
    });
    m_editor.showNewObjects({xmlId});
    return xmlId;
}

int ObjectAdder::addStyledButton(const StyledButton &button, const QPoint &at) {
    const QString picture = importIntoProject(button.picture);
    if (picture.isEmpty())
        return -1;
    const QString background =
        button.background.isEmpty() ? QString() : importIntoProject(button.background);
    int xmlId = -1;
    const int count = m_editor.loaded().addedCount + 1;
    m_editor.edits().changeDocument(
        QStringLiteral("add styled button"), [&](page::PageDocument &doc) {
            doc.setValue(0, attr::count, QString::number(count));
            xmlId = doc.appendElement(page::names::Button);
            doc.setValue(xmlId, attr::X, QStringLiteral("0"));
            doc.setValue(xmlId, attr::Y, QStringLiteral("0"));
            doc.setValue(xmlId, attr::Alpha, QStringLiteral("100"));
            doc.setValue(xmlId, attr::Alpha2, QStringLiteral("50"));
            doc.setValue(xmlId, attr::src, picture);
            doc.setValue(xmlId, attr::type, QString::number(button.type));
            if (!button.group.isEmpty())
                doc.setValue(xmlId, attr::Tag, button.group);
            doc.setValue(xmlId, attr::Task, QString());
            if (!background.isEmpty()) {
                // Size 0: the background shows at its picture's own size.
                const int part = doc.appendPart(xmlId, page::names::BG);
                doc.setPartValue(xmlId, part, attr::src, background);
                doc.setPartValue(xmlId, part, attr::X, QString::number(at.x()));
                doc.setPartValue(xmlId, part, attr::Y, QString::number(at.y()));
                doc.setPartValue(xmlId, part, attr::Width, QStringLiteral("0"));
                doc.setPartValue(xmlId, part, attr::Height, QStringLiteral("0"));
            }
        });
    m_editor.showNewObjects({xmlId});
    return xmlId;
}

QList<int> ObjectAdder::addTemplate(const QString &templateFile, const QPoint &at) {
    page::PageDocument source;
    if (!m_editor.isOpen() || !source.load(templateFile))
        return {};
    const QString folder = QFileInfo(templateFile).absolutePath() + QDir::separator();
    const auto import = [&](const QString &picture) {
        if (!picture.isEmpty())
            importIntoProject(folder + project::toNativeName(picture));
    };
    QList<int> added;
    m_editor.edits().changeDocument(QStringLiteral("add template"), [&](page::PageDocument &doc) {
        for (int i = 0; i < source.childCount(); ++i) {
            const int xmlId = doc.insertElementText(doc.childCount(), source.elementText(i));
            if (xmlId < 0)
                continue;
            added.append(xmlId);
            import(doc.value(xmlId, attr::src));
            for (int part = 0; part < doc.partCount(xmlId); ++part)
                import(doc.partValue(xmlId, part, attr::src));
            // A whole object moves to where it was dropped; an object with
            // parts keeps the places its parts were designed for.
            if (doc.partCount(xmlId) == 0) {
                doc.setValue(xmlId, attr::X, QString::number(at.x()));
                doc.setValue(xmlId, attr::Y, QString::number(at.y()));
            }
        }
    });
    m_editor.showNewObjects(added);
    return added;
}

} // namespace studio
