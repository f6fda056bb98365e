#pragma once

#include <QPushButton>
#include <QTimer>

namespace studio {

class PageEditor;

// The blinking "(1)" in the status bar while deleted objects wait for a
// save; pressing it saves.
class SaveReminder : public QPushButton {
    Q_OBJECT
public:
    explicit SaveReminder(PageEditor &editor, QWidget *parent = nullptr);

private:
    QTimer m_blink;
};

} // namespace studio
