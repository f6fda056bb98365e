/*
 * Records each change to the open page as one step on a QUndoStack. A caller's change is applied
 * to the document first, and the elements it names, or the whole page, are captured as text before
 * and after it. A step is pushed only when the two differ. The step's undo and redo call back into
 * restoreElements or restoreDocument. These close the current series and emit elementsReplaced or
 * documentReplaced, then changed, so the surface remakes only what differs.
 */
#include "PageEdits.h"

#include "base/Messages.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"

#include <QUndoCommand>

namespace studio {

namespace {

// Long texts are cut to this in a step's name.
constexpr int StepNameChars = 20;

// What a step is called in the menu: what was done, and to which object by
// its name, else its text, else its kind.
QString stepName(const QString &what, const page::PageDocument &doc, QList<int> xmlIds) {
    // Id 0, the page's own settings element, is dropped before counting, so a step on the settings
    // and one object is named after that object.
    xmlIds.removeAll(0);
    if (xmlIds.isEmpty())
        return what;
    // Several ids give a count, not names: three ids give the description, a space, and the
    // Objects message filled with 3.
    if (xmlIds.size() > 1)
        return what + u' ' + ui(messages::steps::Objects).arg(xmlIds.size());
    const int xmlId = xmlIds.first();
    QString name = doc.value(xmlId, page::names::attr::Name);
    if (name.isEmpty())
        name = doc.value(xmlId, page::names::attr::Text);
    if (name.isEmpty())
        name = doc.elementName(xmlId);
    // A 25-character name keeps its first 19 characters plus an ellipsis, 20 in all.
    if (name.size() > StepNameChars)
        name = name.left(StepNameChars - 1) + u'…';
    return what + u' ' + name;
}

// A step whose change was applied before it was recorded: its first redo,
// which the stack runs on push, does nothing.
class RecordedStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;
    // QUndoStack::push runs redo at once, but the caller has already changed the document. So the
    // first call only sets m_applied, and only a redo after an undo applies the after state.
    void redo() final {
        if (m_applied)
            apply();
        m_applied = true;
    }

protected:
    virtual void apply() = 0;

private:
    bool m_applied = false;
};

} // namespace

// Holds one before and one after snapshot per id, in the same order as m_xmlIds; restoreElements
// pairs them by position.
class ElementsStep : public RecordedStep {
public:
    ElementsStep(PageEdits &edits, const QString &description, QList<int> xmlIds,
                 QStringList before, QStringList after, int series, int run)
        : RecordedStep(description), m_edits(edits), m_xmlIds(std::move(xmlIds)),
          m_before(std::move(before)), m_after(std::move(after)), m_series(series), m_run(run) {}

    void undo() override { m_edits.restoreElements(m_xmlIds, m_before); }
    // QUndoStack tries mergeWith only between steps of equal id, and never for -1 (NoSeries). A
    // DocumentStep keeps the default -1, so the cast below only ever sees an ElementsStep.
    int id() const override { return m_series; }
    // A merge keeps this step's before and takes the newer step's after, so one undo returns past
    // the whole run. For example, typing "a" then "b" in one box gives a single step from "" to
    // "ab". A closed series or a different set of ids refuses the merge.
    bool mergeWith(const QUndoCommand *other) override {
        const auto *next = static_cast<const ElementsStep *>(other);
        if (next->m_run != m_run || next->m_xmlIds != m_xmlIds)
            return false;
        m_after = next->m_after;
        return true;
    }

protected:
    void apply() override { m_edits.restoreElements(m_xmlIds, m_after); }

private:
    PageEdits &m_edits;
    QList<int> m_xmlIds;
    QStringList m_before;
    QStringList m_after;
    int m_series;
    int m_run;
};

class DocumentStep : public RecordedStep {
public:
    DocumentStep(PageEdits &edits, const QString &description, QByteArray before, QByteArray after)
        : RecordedStep(description), m_edits(edits), m_before(std::move(before)),
          m_after(std::move(after)) {}

    void undo() override { m_edits.restoreDocument(m_before); }

protected:
    void apply() override { m_edits.restoreDocument(m_after); }

private:
    PageEdits &m_edits;
    QByteArray m_before;
    QByteArray m_after;
};

PageEdits::PageEdits(page::PageDocument &doc, QObject *parent) : QObject(parent), m_doc(doc) {}

void PageEdits::changeElements(const QString &description, const QList<int> &xmlIds,
                               const std::function<void(page::PageDocument &)> &change,
                               Objects objects, int series) {
    // The lambda reads xmlIds at each call, so before and after line up element by element.
    const auto snapshots = [&] {
        QStringList texts;
        for (int xmlId : xmlIds)
            texts.append(m_doc.elementSnapshot(xmlId));
        return texts;
    };
    QStringList before = snapshots();
    change(m_doc);
    QStringList after = snapshots();
    // An unchanged element records no step, and changed is not emitted.
    if (before == after) {
        // Objects a gesture moved show their elements again, which did not change.
        if (objects == Objects::Rebuild)
            emit elementsReplaced(xmlIds);
        return;
    }
    // The step carries the current run, so it merges only with steps pushed before the next
    // closeSeries, undo or redo.
    m_stack.push(new ElementsStep(*this, stepName(description, m_doc, xmlIds), xmlIds,
                                  std::move(before), std::move(after), series, m_run));
    if (objects == Objects::Rebuild)
        emit elementsReplaced(xmlIds);
    emit changed();
}

void PageEdits::changeDocument(const QString &description,
                               const std::function<void(page::PageDocument &)> &change) {
    QByteArray before = m_doc.snapshot();
    // Texts are taken by key before the change, so documentReplaced can name the elements that are
    // new or differ afterwards.
    const QHash<int, QString> texts = elementTexts();
    change(m_doc);
    QByteArray after = m_doc.snapshot();
    if (before == after)
        return;
    m_stack.push(new DocumentStep(*this, description, std::move(before), std::move(after)));
    emit documentReplaced(changedSince(texts));
    emit changed();
}

void PageEdits::purgeDeleted() {
    page::PageDocument unmarked;
    // The copy is built with every Del mark removed (index 0 is skipped). It becomes the step's
    // before, so undoing the save brings back the purged elements unmarked.
    unmarked.restore(m_doc.snapshot());
    for (int xmlId = 1; xmlId < unmarked.childCount(); ++xmlId)
        unmarked.removeAttribute(xmlId, page::names::attr::Del);
    QByteArray before = unmarked.snapshot();
    m_doc.purgeDeleted();
    // The step is pushed as recorded: its first redo does nothing, since m_doc is already purged.
    m_stack.push(
        new DocumentStep(*this, ui(messages::steps::Save), std::move(before), m_doc.snapshot()));
    // No key is reported as new or changed: after a purge, elements are only gone.
    emit documentReplaced({});
    emit changed();
}

void PageEdits::startHistory() {
    m_stack.clear();
}

void PageEdits::restoreElements(const QList<int> &xmlIds, const QStringList &snapshots) {
    // The run is closed first, so a step pushed right after an undo or redo never merges into the
    // step just replayed.
    closeSeries();
    // snapshots must have at least as many entries as xmlIds; each element's text replaces the
    // element at the same position.
    for (qsizetype i = 0; i < xmlIds.size(); ++i)
        m_doc.replaceElement(xmlIds[i], snapshots[i]);
    emit elementsReplaced(xmlIds);
    emit changed();
}

void PageEdits::restoreDocument(const QByteArray &snapshot) {
    closeSeries();
    const QHash<int, QString> texts = elementTexts();
    m_doc.restore(snapshot);
    emit documentReplaced(changedSince(texts));
    emit changed();
}

QHash<int, QString> PageEdits::elementTexts() const {
    QHash<int, QString> texts;
    // Index 0 is included, so a change to the page's settings shows up by its key too.
    texts.reserve(m_doc.childCount());
    for (int xmlId = 0; xmlId < m_doc.childCount(); ++xmlId)
        texts.insert(m_doc.elementKey(xmlId), m_doc.elementSnapshot(xmlId));
    return texts;
}

QList<int> PageEdits::changedSince(const QHash<int, QString> &before) const {
    QList<int> changed;
    for (int xmlId = 0; xmlId < m_doc.childCount(); ++xmlId) {
        const int key = m_doc.elementKey(xmlId);
        const auto was = before.constFind(key);
        // A key missing from before counts as new. A key present only in before, an element now
        // gone, is never listed.
        if (was == before.constEnd() || *was != m_doc.elementSnapshot(xmlId))
            changed.append(key);
    }
    return changed;
}

} // namespace studio
