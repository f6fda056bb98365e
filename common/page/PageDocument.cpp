/*
 * Holds a page file as a pugixml tree and keeps beside it two parallel lists for the root's
 * element children: their nodes, whose positions are the XML ids, and their keys, which follow
 * each child through edits. Loading parses into a fresh Tree and swaps it in only on success.
 * Edits go through the Tree's add and erase so that both lists stay in step with the XML, and each
 * edit sets the changed flag. Output is written by hand rather than by pugixml's printer. toBytes
 * gives a fixed layout without deletion-marked elements; snapshot keeps the marks and writes each
 * key as a leading attribute, which parse takes back out on restore.
 */
#include "page/PageDocument.h"

#include "page/PageNames.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <vector>

namespace page {

namespace {

// Attribute text is taken as stored: line breaks written raw inside an
// attribute stay line breaks instead of being normalised to blanks, so code
// in hand-edited pages keeps its lines.
constexpr unsigned parseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_comments;

// Presence alone marks an element: isMarked tests whether the attribute exists, whatever its
// value.
constexpr const char *DeletionMark = names::attr::Del;
// Written ahead of the tree by both toBytes and snapshot; the parse options leave any declaration
// out of the tree, so it is never written twice.
constexpr const char *Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// "line L, column C" of a byte offset, counted from 1 in characters as an
// editor shows them.
QString positionOf(const QByteArray &bytes, qsizetype offset) {
    // Clamping keeps an offset at or past the end of the input, as a parser may report, within the
    // text.
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    // lastIndexOf counts a negative start from the end, hence the guard.
    const qsizetype lineStart = offset > 0 ? bytes.lastIndexOf('\n', offset - 1) + 1 : 0;
    const qsizetype line = bytes.left(lineStart).count('\n') + 1;
    const qsizetype column = QString::fromUtf8(bytes.mid(lineStart, offset - lineStart)).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// Inside attributes, quotes, tabs and line breaks become character references, which parsing with
// parse_escapes turns back into the raw characters, so values come back unchanged after a save and
// load.
void appendEscaped(QByteArray &out, const char *text, bool inAttribute) {
    for (const char *c = text; *c; ++c) {
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            // Element text may hold a raw quote; inside an attribute a raw quote would end the
            // value.
            out += inAttribute ? "&quot;" : "\"";
            break;
        // Code keeps its line ends through a save as the page format spells them.
        case '\r':
            out += inAttribute ? "&#x0D;" : "\r";
            break;
        case '\n':
            out += inAttribute ? "&#x0A;" : "\n";
            break;
        case '\t':
            out += inAttribute ? "&#x09;" : "\t";
            break;
        default:
            // Other bytes, including those of multi-byte UTF-8 characters, are copied as they are.
            out += *c;
        }
    }
}

// A null node has no attributes, so it counts as unmarked.
bool isMarked(pugi::xml_node node) {
    return bool(node.attribute(DeletionMark));
}

// Marked elements are left out of files; snapshots keep them.
enum class Marked { LeaveOut, Keep };

// Snapshots carry each child's key as its first attribute. Names that begin
// with "xml" are reserved in XML, so no page attribute takes its place.
constexpr const char *KeyAttribute = "xmlKey";

// Declared ahead because writeNode and writeElement call each other for nested elements; a key of
// 0 writes no key attribute.
void writeNode(QByteArray &out, pugi::xml_node node, int depth, Marked marked = Marked::LeaveOut,
               int key = 0);

// The key goes first so that takeKey, which looks only at the first attribute, finds it when a
// snapshot is parsed again.
void writeStartTag(QByteArray &out, pugi::xml_node node, const QByteArray &indent, int key) {
    out += indent + '<' + node.name();
    if (key > 0)
        out += QByteArray(" ") + KeyAttribute + "=\"" + QByteArray::number(key) + '"';
    for (const pugi::xml_attribute attribute : node.attributes()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        appendEscaped(out, attribute.value(), true);
        out += '"';
    }
}

// The key of each element child, in order; none when the keys stay out.
using ChildKeys = std::function<int(int index)>;

// An element without children closes itself, as in <BG/>; otherwise each child follows on its own
// lines, one level deeper.
void writeElement(QByteArray &out, pugi::xml_node node, int depth, Marked marked, int key,
                  const ChildKeys &childKeys = {}) {
    const QByteArray indent(depth * 2, ' ');
    writeStartTag(out, node, indent, key);
    if (!node.first_child()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    int index = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        const bool element = child.type() == pugi::node_element;
        // index counts element children only, as Tree::index does, so it is the child's position
        // in the key list; comments and text get no key. Nested elements are written without
        // childKeys, so only the root's children can carry keys.
        writeNode(out, child, depth + 1, marked, element && childKeys ? childKeys(index) : 0);
        index += element ? 1 : 0;
    }
    out += indent + "</" + node.name() + ">\n";
}

// Dispatches on the node kind. With Marked::LeaveOut a marked element is dropped along with its
// subtree at any depth, so a marked part vanishes from the output while its element stays.
void writeNode(QByteArray &out, pugi::xml_node node, int depth, Marked marked, int key) {
    const QByteArray indent(depth * 2, ' ');
    switch (node.type()) {
    case pugi::node_comment:
        out += indent + "<!--" + node.value() + "-->\n";
        return;
    case pugi::node_pcdata: {
        // Stray text between elements is kept without the blanks around it.
        const QByteArray text = QByteArray(node.value()).trimmed();
        // Text that trims to nothing writes no line.
        if (!text.isEmpty()) {
            out += indent;
            appendEscaped(out, text.constData(), false);
            out += '\n';
        }
        return;
    }
    case pugi::node_cdata:
        // CDATA and comment contents are written raw, as pugixml holds them.
        out += indent + "<![CDATA[" + node.value() + "]]>\n";
        return;
    case pugi::node_element:
        break;
    // Node kinds not handled above write nothing.
    default:
        return;
    }
    if (marked == Marked::LeaveOut && isMarked(node))
        return;
    writeElement(out, node, depth, marked, key);
}

// Takes the key a snapshot gave the element, or 0.
int takeKey(pugi::xml_node node) {
    // Only the first attribute is looked at, which is where writeStartTag puts the key.
    const pugi::xml_attribute first = node.first_attribute();
    if (!first || std::strcmp(first.name(), KeyAttribute) != 0)
        return 0;
    const int key = first.as_int();
    // Removed so that the key never shows as an attribute of the element or reaches a saved file.
    node.remove_attribute(first);
    // A key of zero or below, including text that as_int cannot read, yields 0, so Tree::add hands
    // out a fresh one.
    return key > 0 ? key : 0;
}

// Counts element children only, skipping comments and text. A negative or too large index gives a
// null node, on which pugixml gives empty names and values.
pugi::xml_node elementAt(pugi::xml_node parent, int index) {
    if (index < 0)
        return {};
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && index-- == 0)
            return node;
    }
    return {};
}

int elementCount(pugi::xml_node parent) {
    int count = 0;
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
        count += node.type() == pugi::node_element ? 1 : 0;
    return count;
}

// A missing attribute is appended after the element's others; the value is stored as UTF-8.
void setAttribute(pugi::xml_node node, const char *name, const QString &value) {
    if (!node)
        return;
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(value.toUtf8().constData());
}

} // namespace

// The parsed file and, for access by XML id in constant time, its root's
// element children in order, each with its key.
struct PageDocument::Tree {
    pugi::xml_document doc;
    // children and keys are parallel: position i is XML id i in both, and every change goes
    // through add or erase to keep them the same length.
    std::vector<pugi::xml_node> children;
    std::vector<int> keys;
    // Kept above every key in keys, so a fresh key never repeats one in use.
    int nextKey = 1;
    // Built when first asked for after the children changed.
    mutable std::unordered_map<int, int> xmlIdByKey;

    pugi::xml_node root() const { return doc.document_element(); }
    pugi::xml_node child(int xmlId) const {
        // An out-of-range id gives a null node, which reads as empty.
        return xmlId >= 0 && size_t(xmlId) < children.size() ? children[size_t(xmlId)]
                                                             : pugi::xml_node();
    }
    // Only elements count as children: comments and stray text carry no id.
    // A child keeps the key its text gave it, else gets a new one.
    void index(Keys given) {
        for (pugi::xml_node node = root().first_child(); node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element)
                continue;
            // A plain file's children get the fresh keys 1, 2, 3 … in order, since parse starts
            // nextKey at 1 for Keys::Fresh.
            const int key = given == Keys::FromText ? takeKey(node) : 0;
            add(children.size(), node, key);
        }
    }
    void add(size_t position, pugi::xml_node node, int key) {
        if (key <= 0)
            key = nextKey;
        // Example: nextKey 5 with a given key 9 leaves nextKey at 10; a fresh key 5 leaves it at
        // 6.
        nextKey = std::max(nextKey, key + 1);
        children.insert(children.begin() + std::ptrdiff_t(position), node);
        keys.insert(keys.begin() + std::ptrdiff_t(position), key);
        // Positions after the insertion shift by one, so the key-to-id cache is dropped and
        // rebuilt on the next lookup.
        xmlIdByKey.clear();
    }
    void erase(size_t position) {
        children.erase(children.begin() + std::ptrdiff_t(position));
        keys.erase(keys.begin() + std::ptrdiff_t(position));
        xmlIdByKey.clear();
    }
    int xmlIdOf(int key) const {
        // An empty map means not built yet; with no children it is rebuilt on each call at no
        // cost. emplace keeps the first id if a key occurs twice.
        if (xmlIdByKey.empty()) {
            for (size_t i = 0; i < keys.size(); ++i)
                xmlIdByKey.emplace(keys[i], int(i));
        }
        const auto found = xmlIdByKey.find(key);
        return found == xmlIdByKey.end() ? -1 : found->second;
    }
    // Inserts a copy of the element before the child at `position`, or last.
    pugi::xml_node insertCopy(pugi::xml_node element, size_t position) {
        // Inserting before children[position] places the copy directly before that element, so
        // comments and text ahead of it stay ahead of the copy.
        return position == children.size() ? root().append_copy(element)
                                           : root().insert_copy_before(element, children[position]);
    }
};

// Starts with an empty tree, so hasRoot is false until a load or parse succeeds.
PageDocument::PageDocument() : m_tree(std::make_unique<Tree>()) {}

PageDocument::~PageDocument() = default;
PageDocument::PageDocument(PageDocument &&other) noexcept = default;
PageDocument &PageDocument::operator=(PageDocument &&other) noexcept = default;

void PageDocument::swap(PageDocument &other) noexcept {
    m_tree.swap(other.m_tree);
    m_error.swap(other.m_error);
    std::swap(m_changed, other.m_changed);
}

bool PageDocument::load(const QString &filePath) {
    const QString name = QDir::toNativeSeparators(filePath);
    QFile file(filePath);
    // Checked apart from open so that a missing file gets its own message.
    if (!file.exists()) {
        m_error = QStringLiteral("%1: file not found").arg(name);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1: cannot be read: %2").arg(name, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got when a read fails, so the device error is checked
    // afterwards.
    if (file.error() != QFileDevice::NoError) {
        m_error = QStringLiteral("%1: cannot be read: %2").arg(name, file.errorString());
        return false;
    }
    return parse(bytes, name);
}

bool PageDocument::loadFromText(const QString &xmlText, const QString &nameForMessages) {
    return parse(xmlText.toUtf8(), nameForMessages);
}

bool PageDocument::parse(const QByteArray &bytes, const QString &nameForMessages, Keys keys) {
    // Empty input is refused before parsing so that it gets a plainer message than pugixml's.
    if (bytes.isEmpty()) {
        m_error = QStringLiteral("%1: the file is empty").arg(nameForMessages);
        return false;
    }
    // Parsed aside so that a bad file leaves the page being shown intact.
    auto parsed = std::make_unique<Tree>();
    const pugi::xml_parse_result result =
        parsed->doc.load_buffer(bytes.constData(), size_t(bytes.size()), parseOptions);
    // Input without an element, such as only a comment, is reported without a position.
    if (result.status == pugi::status_no_document_element) {
        m_error = QStringLiteral("%1: no root element").arg(nameForMessages);
        return false;
    }
    if (!result) {
        m_error = QStringLiteral("%1: %2 at %3")
                      .arg(nameForMessages, QString::fromUtf8(result.description()),
                           positionOf(bytes, qsizetype(result.offset)));
        return false;
    }
    // A snapshot's keys go on from those handed out so far, so none comes twice.
    parsed->nextKey = keys == Keys::FromText ? m_tree->nextKey : 1;
    parsed->index(keys);
    // Only here does the shown tree change. On any earlier return, m_tree, its keys and the
    // changed flag stay as they were, and m_error holds the reason.
    m_tree = std::move(parsed);
    m_error.clear();
    // A freshly parsed page counts as unchanged; restore sets the flag again afterwards.
    m_changed = false;
    return true;
}

void PageDocument::clear() {
    // Drops the tree, keys and key counter; m_error keeps its text.
    m_tree = std::make_unique<Tree>();
    m_changed = false;
}

bool PageDocument::hasRoot() const {
    return bool(m_tree->root());
}

int PageDocument::childCount() const {
    return int(m_tree->children.size());
}

int PageDocument::elementKey(int xmlId) const {
    // 0 is never a key, since Tree::add replaces any key below 1, so it can stand for no element.
    return m_tree->child(xmlId) ? m_tree->keys[size_t(xmlId)] : 0;
}

int PageDocument::xmlIdOfKey(int key) const {
    return m_tree->xmlIdOf(key);
}

QString PageDocument::elementName(int xmlId) const {
    return QString::fromUtf8(m_tree->child(xmlId).name());
}

bool PageDocument::hasAttribute(int xmlId, const char *attrName) const {
    return bool(m_tree->child(xmlId).attribute(attrName));
}

QString PageDocument::value(int xmlId, const char *attrName) const {
    return QString::fromUtf8(m_tree->child(xmlId).attribute(attrName).value());
}

QStringList PageDocument::attributeNames(int xmlId) const {
    QStringList names;
    for (const pugi::xml_attribute attribute : m_tree->child(xmlId).attributes())
        names << QString::fromUtf8(attribute.name());
    return names;
}

int PageDocument::partCount(int xmlId) const {
    // Parts are counted like children, element nodes only, so part 0 is the first element under
    // the child.
    return elementCount(m_tree->child(xmlId));
}

QString PageDocument::partName(int xmlId, int part) const {
    return QString::fromUtf8(elementAt(m_tree->child(xmlId), part).name());
}

bool PageDocument::partHasAttribute(int xmlId, int part, const char *attrName) const {
    return bool(elementAt(m_tree->child(xmlId), part).attribute(attrName));
}

QString PageDocument::partValue(int xmlId, int part, const char *attrName) const {
    return QString::fromUtf8(elementAt(m_tree->child(xmlId), part).attribute(attrName).value());
}

void PageDocument::edited() {
    m_changed = true;
}

void PageDocument::setValue(int xmlId, const char *attrName, const QString &value) {
    const pugi::xml_node node = m_tree->child(xmlId);
    if (!node)
        return;
    setAttribute(node, attrName, value);
    // Marks the document changed even when the value was already the same.
    edited();
}

void PageDocument::removeAttribute(int xmlId, const char *attrName) {
    pugi::xml_node node = m_tree->child(xmlId);
    // pugixml reports false for a missing attribute or a null node, so only a real removal marks a
    // change.
    if (node.remove_attribute(attrName))
        edited();
}

void PageDocument::setPartValue(int xmlId, int part, const char *attrName, const QString &value) {
    const pugi::xml_node node = elementAt(m_tree->child(xmlId), part);
    if (!node)
        return;
    setAttribute(node, attrName, value);
    edited();
}

int PageDocument::appendPart(int xmlId, const char *elementName) {
    pugi::xml_node node = m_tree->child(xmlId);
    if (!node || !node.append_child(elementName))
        return -1;
    edited();
    // The new part is the last element under the child, so its index is the element count less
    // one.
    return elementCount(node) - 1;
}

int PageDocument::appendElement(const char *elementName) {
    pugi::xml_node root = m_tree->root();
    const pugi::xml_node added = root.append_child(elementName);
    // Without a root, append_child on the null node fails, and nothing changes.
    if (!added)
        return -1;
    // Appended last in both the XML and the lists, with a fresh key.
    m_tree->add(m_tree->children.size(), added, 0);
    edited();
    return childCount() - 1;
}

int PageDocument::insertCopy(int xmlId, int position) {
    const pugi::xml_node source = m_tree->child(xmlId);
    // position may equal childCount, which appends. Example: with ids 0 to 3, insertCopy(1, 2)
    // puts the copy at 2, and the former ids 2 and 3 become 3 and 4.
    if (!source || position < 0 || position > childCount())
        return -1;
    const pugi::xml_node copy = m_tree->insertCopy(source, size_t(position));
    if (!copy)
        return -1;
    // Key 0 makes add hand out a fresh key, so the copy is not bound to its source.
    m_tree->add(size_t(position), copy, 0);
    edited();
    return position;
}

bool PageDocument::moveElement(int xmlId, int position) {
    const pugi::xml_node node = m_tree->child(xmlId);
    if (!node || position < 0 || position >= childCount())
        return false;
    if (position == xmlId)
        return true;
    const int key = m_tree->keys[size_t(xmlId)];
    // Erasing first makes position count in the list without the moved element. Example: with ids
    // 0 to 3, moving 1 to 3 leaves three children; position 3 equals their count, so the node is
    // appended and ends at id 3. Moving 3 to 1 inserts it before the former id 1.
    m_tree->erase(size_t(xmlId));
    pugi::xml_node root = m_tree->root();
    const pugi::xml_node moved =
        size_t(position) == m_tree->children.size()
            ? root.append_move(node)
            : root.insert_move_before(node, m_tree->children[size_t(position)]);
    // The saved key goes back with the node, so key lookups follow it to its new id.
    m_tree->add(size_t(position), moved, key);
    edited();
    return true;
}

void PageDocument::removeElement(int xmlId) {
    const pugi::xml_node node = m_tree->child(xmlId);
    if (!node)
        return;
    // The node leaves the XML and the lists together; later ids fall by one.
    m_tree->root().remove_child(node);
    m_tree->erase(size_t(xmlId));
    edited();
}

QString PageDocument::elementText(int xmlId) const {
    const pugi::xml_node node = m_tree->child(xmlId);
    if (!node)
        return QString();
    QByteArray out;
    // Uses the file layout, so a marked element yields empty text and its marked parts are left
    // out.
    writeNode(out, node, 0);
    return QString::fromUtf8(out);
}

QString PageDocument::elementSnapshot(int xmlId) const {
    const pugi::xml_node node = m_tree->child(xmlId);
    if (!node)
        return QString();
    QByteArray out;
    // Marks are kept at every depth. The key argument stays 0, so the text carries no key
    // attribute.
    writeNode(out, node, 0, Marked::Keep);
    return QString::fromUtf8(out);
}

bool PageDocument::replaceElement(int xmlId, const QString &snapshot) {
    if (!m_tree->child(xmlId))
        return false;
    // The element stays itself: the new text takes its key.
    if (insertText(xmlId, snapshot, elementKey(xmlId)) < 0)
        return false;
    // insertText has put the new element at xmlId and pushed the old one to xmlId + 1, which is
    // removed here; for that moment both share the key. Text that is not one element makes
    // insertText return -1 before the tree is touched.
    removeElement(xmlId + 1);
    return true;
}

int PageDocument::insertElementText(int position, const QString &xmlText) {
    return insertText(position, xmlText, 0);
}

int PageDocument::insertText(int position, const QString &xmlText, int key) {
    // A position equal to childCount appends.
    if (!hasRoot() || position < 0 || position > childCount()) {
        m_error = QStringLiteral("no place for an element at %1").arg(position);
        return -1;
    }
    const QByteArray bytes = xmlText.toUtf8();
    pugi::xml_document fragment;
    const pugi::xml_parse_result result =
        fragment.load_buffer(bytes.constData(), size_t(bytes.size()), parseOptions);
    if (!result) {
        m_error = QStringLiteral("not an element: %1").arg(QString::fromUtf8(result.description()));
        return -1;
    }
    // elementCount looks only at the fragment's top level. Comments around the element are
    // accepted but not copied, and two elements are refused.
    if (elementCount(fragment) != 1) {
        m_error = QStringLiteral("not one element but %1").arg(elementCount(fragment));
        return -1;
    }
    const pugi::xml_node element = fragment.document_element();
    // Copied out of the fragment, which is freed on return.
    const pugi::xml_node inserted = m_tree->insertCopy(element, size_t(position));
    m_tree->add(size_t(position), inserted, key);
    edited();
    return position;
}

void PageDocument::markDeleted(int xmlId) {
    // The mark's value is not read back; isMarked tests presence only.
    setValue(xmlId, DeletionMark, QStringLiteral("true"));
}

bool PageDocument::isMarkedDeleted(int xmlId) const {
    return isMarked(m_tree->child(xmlId));
}

int PageDocument::purgeDeleted() {
    int removed = 0;
    pugi::xml_node root = m_tree->root();
    // Walks backwards so that erasing position i leaves the positions still to be visited where
    // they are.
    for (size_t i = m_tree->children.size(); i-- > 0;) {
        const pugi::xml_node node = m_tree->children[i];
        // Only the root's children are removed; a marked part stays in the tree and is just left
        // out when written.
        if (isMarked(node)) {
            root.remove_child(node);
            m_tree->erase(i);
            ++removed;
        }
    }
    if (removed > 0)
        edited();
    return removed;
}

QByteArray PageDocument::toBytes() const {
    QByteArray out(Declaration);
    // Walks every top-level node, so comments before or after the root are kept.
    for (pugi::xml_node node = m_tree->doc.first_child(); node; node = node.next_sibling())
        writeNode(out, node, 0);
    return out;
}

QByteArray PageDocument::snapshot() const {
    QByteArray out(Declaration);
    const pugi::xml_node root = m_tree->root();
    // Gives the key of each of the root's element children by the same counting writeElement uses;
    // marked children are counted too, since marks are kept.
    const ChildKeys keys = [this](int index) { return m_tree->keys[size_t(index)]; };
    for (pugi::xml_node node = m_tree->doc.first_child(); node; node = node.next_sibling()) {
        if (node == root)
            writeElement(out, node, 0, Marked::Keep, 0, keys);
        else
            writeNode(out, node, 0, Marked::Keep);
    }
    return out;
}

bool PageDocument::restore(const QByteArray &snapshot) {
    // Keys::FromText makes parse take each child's leading key attribute back and continue nextKey
    // from the current tree.
    if (!parse(snapshot, QStringLiteral("snapshot"), Keys::FromText))
        return false;
    // Restoring counts as an edit, unlike loading a file.
    edited();
    return true;
}

bool PageDocument::save(const QString &filePath) {
    const QString name = QDir::toNativeSeparators(filePath);
    // QSaveFile writes to a temporary file and replaces the target only on commit, which fails if
    // any write failed, so a failed write shows up as a failed commit.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("%1: cannot be written: %2").arg(name, file.errorString());
        return false;
    }
    file.write(toBytes());
    if (!file.commit()) {
        m_error = QStringLiteral("%1: cannot be written: %2").arg(name, file.errorString());
        return false;
    }
    // The tree is not reparsed; only the changed flag clears.
    m_changed = false;
    return true;
}

} // namespace page
