#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace page {

// A page file in memory, for the player that shows it and the designer that
// edits it. Root child 0 is the page settings, children 1..n-1 the objects in
// drawing order; a child's index is its XML id, by which both programs address
// it while the page is open. An element may have parts (an image object's
// caption and background), addressed by their index under it.
//
// Each child also has a key that stays its own while others are added,
// removed or reordered, and through snapshots: what an editor binds its
// objects to. Keys are never written to files.
class PageDocument {
public:
    PageDocument();
    ~PageDocument();
    PageDocument(const PageDocument &) = delete;
    PageDocument &operator=(const PageDocument &) = delete;
    PageDocument(PageDocument &&other) noexcept;
    PageDocument &operator=(PageDocument &&other) noexcept;

    // Reads the file; on failure the previous contents stay as they were and
    // errorString() names the file and says what is wrong.
    bool load(const QString &filePath);
    bool loadFromText(const QString &xmlText, const QString &nameForMessages);
    QString errorString() const { return m_error; }

    void clear();
    void swap(PageDocument &other) noexcept;
    bool hasRoot() const;
    int childCount() const;
    // Reading an absent element or attribute gives empty text.
    QString elementName(int xmlId) const;
    bool hasAttribute(int xmlId, const char *attrName) const;
    QString value(int xmlId, const char *attrName) const;
    // In the order of the file.
    QStringList attributeNames(int xmlId) const;
    int partCount(int xmlId) const;
    QString partName(int xmlId, int part) const;
    bool partHasAttribute(int xmlId, int part, const char *attrName) const;
    QString partValue(int xmlId, int part, const char *attrName) const;

    // The child's key, or 0 for none; the XML id of a key, or -1.
    int elementKey(int xmlId) const;
    int xmlIdOfKey(int key) const;

    // Edits. Each one marks the document changed; edits of an absent element
    // do nothing. A new attribute goes after the element's others.
    void setValue(int xmlId, const char *attrName, const QString &value);
    void removeAttribute(int xmlId, const char *attrName);
    void setPartValue(int xmlId, int part, const char *attrName, const QString &value);
    // Returns the new part's index, or -1.
    int appendPart(int xmlId, const char *elementName);
    // Returns the new element's XML id, or -1 without a root.
    int appendElement(const char *elementName);
    // Moves elements: the XML ids at and after `position` grow by one.
    // Returns the copy's XML id, or -1. The copy has a key of its own.
    int insertCopy(int xmlId, int position);
    // Takes the element out and puts it back so that its XML id becomes
    // `position`; it keeps its key. False for an absent element or place.
    bool moveElement(int xmlId, int position);
    void removeElement(int xmlId);

    // An element as XML text, and back: what clipboards, libraries and undo
    // records hold. Inserting takes text of exactly one element and returns
    // its XML id, or -1 (errorString() says why).
    QString elementText(int xmlId) const;
    int insertElementText(int position, const QString &xmlText);

    // An element with its deletion mark, for undo records; replaceElement
    // puts such text back in the element's place, which keeps its key (false,
    // and nothing changed, for other text or an absent element).
    QString elementSnapshot(int xmlId) const;
    bool replaceElement(int xmlId, const QString &snapshot);

    // Deletion marks let the designer remove objects between edits without
    // moving the XML ids of the others; a saved file never carries them.
    void markDeleted(int xmlId);
    bool isMarkedDeleted(int xmlId) const;
    // Removes the marked elements; returns how many.
    int purgeDeleted();

    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // The file as written: declaration, one element a line indented by two
    // blanks per level with "\n" line ends, attributes in their order, line
    // breaks inside values as "&#x0D;" and "&#x0A;", marked elements left out,
    // text between elements trimmed. Pages in this form load and save to the
    // same bytes.
    QByteArray toBytes() const;
    // The whole document with its deletion marks and keys, for undo records.
    QByteArray snapshot() const;
    // Takes a snapshot back, keys included; false (and nothing changed) for
    // other text.
    bool restore(const QByteArray &snapshot);
    // Writes the file completely or not at all; clears the changed flag.
    bool save(const QString &filePath);

private:
    struct Tree;

    // Whether the text carries keys (a snapshot) or is a file.
    enum class Keys { Fresh, FromText };
    bool parse(const QByteArray &bytes, const QString &nameForMessages, Keys keys = Keys::Fresh);
    // Inserts one element's text, under `key` when it is not 0.
    int insertText(int position, const QString &xmlText, int key);
    void edited();

    std::unique_ptr<Tree> m_tree;
    QString m_error;
    bool m_changed = false;
};

} // namespace page
