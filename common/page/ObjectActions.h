#pragma once

#include <QString>

namespace page {

class ElementReader;
class PageDocument;

// The action attributes of an image object, rich rectangle or rich switch,
// as the file holds them. Which of them an object runs (some only with the
// multi-action set on) is the player's business.
struct ObjectActions {
    QString Task;
    bool isMutiTask = false;
    QString NextUI;
    QString LocTask;
    QString FlashSytle;
    QString onDown;
    QString onMemo;
    QString onChange;

    static ObjectActions read(const ElementReader &element);
    // Task and isMutiTask are always written; the others when they hold text,
    // and removed when they are empty.
    void write(PageDocument &doc, int xmlId) const;

    bool operator==(const ObjectActions &other) const;
};

} // namespace page
