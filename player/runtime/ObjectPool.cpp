/*
 * Keeps every object the page factory made, in creation order, which is the order behind the
 * indexes page commands use. Objects are also indexed by component name. Per-kind counters and
 * user names restart with each page, but the objects stay.
 */
#include "ObjectPool.h"

#include <algorithm>

QGraphicsObject *ObjectPool::find(const QString &componentName) const {
    return m_byName.value(componentName, nullptr);
}

void ObjectPool::append(QGraphicsObject *object) {
    m_objects.push_back(object);
    // The hash key is the name at the moment of appending, so objects must be named first; a later
    // rename is not followed.
    m_byName.insert(object->objectName(), object);
}

void ObjectPool::remove(QGraphicsObject *object) {
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
    m_byName.remove(object->objectName());
    const QString componentName = object->objectName();
    m_names.erase(std::remove_if(m_names.begin(), m_names.end(),
                                 [&](const TUserObjectNameList &entry) {
                                     return entry.objectName == componentName;
                                 }),
                  m_names.end());
}

int ObjectPool::nextNumber(ObjectKind kind) {
    // Pre-increment, so the first object of a kind on a page gets 1.
    return ++m_counters[size_t(kind)];
}

void ObjectPool::registerName(const QString &userName, int xmlId, const QString &componentName) {
    m_names.push_back(TUserObjectNameList{userName, xmlId, 0, componentName});
}

void ObjectPool::startPage() {
    m_counters.fill(0);
    m_names.clear();
}
