/*
 * Builds the UserDialogs callbacks that the commands use, each lambda capturing the window (or the
 * tools form) and answering with a Qt dialog parented to it. fileDialogFilter turns the commands'
 * "description|patterns" strings into Qt's filter syntax for askOpenFile.
 */
#include "WindowDialogs.h"

#include "base/Messages.h"
#include "tools/MoreObjectForm.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace studio {

// Parts are read two at a time and a trailing unpaired part is dropped. For example,
// "Libs|*.sla;*.x|All|*.*" gives "Libs (*.sla *.x);;All (*.*)", while an empty string gives an
// empty filter.
QString fileDialogFilter(const QString &pairs) {
    const QStringList parts = pairs.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts.at(i + 1)).replace(u';', u' ');
        filters.append(parts.at(i) + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

UserDialogs windowDialogs(QWidget *window, TMoreObjectForm *tools) {
    UserDialogs dialogs;
    dialogs.runTool = [tools](QWidget *tab) { return tools->showTab(tab); };
    dialogs.askPageName = [window](const QString &proposal) {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(window, ui(messages::PageNameCaption),
                                  ui(messages::PageNamePrompt), QLineEdit::Normal, proposal, &ok);
        // Cancelling gives the proposal, as the prompt always has.
        return ok ? answer : proposal;
    };
    dialogs.askYesNo = [window](const QString &question) {
        // No is the default: these questions are about removing the user's work.
        return QMessageBox::question(window, window->windowTitle(), question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    dialogs.showMessage = [window](const QString &text) {
        QMessageBox::warning(window, window->windowTitle(), text);
    };
    dialogs.inform = [window](const QString &text) {
        QMessageBox::information(window, window->windowTitle(), text);
    };
    // A cancelled dialog returns an empty string, which callers receive unchanged.
    dialogs.askOpenFile = [window](const QString &filter) {
        return QFileDialog::getOpenFileName(window, QString(), QString(), fileDialogFilter(filter));
    };
    return dialogs;
}

} // namespace studio
