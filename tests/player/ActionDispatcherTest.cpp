/*
 * Checks how ActionDispatcher::DoButtonAction turns a button's task text and parameter into one of
 * several results: a script run, a page load, a controller task sent over TCP or chat, a settings
 * form, or nothing. A Recorder connects each output signal and logs every hand-over as one line.
 * The link state is given as three lambdas that read Recorder fields, so a case sets the mode and
 * flags before calling. Each case builds a fresh Recorder, so the logs never mix.
 */
#include "runtime/ActionDispatcher.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Every hand-over of the dispatcher, as "route: text | parameter".
struct Recorder {
    ActionDispatcher dispatcher;
    QStringList seen;
    ConnectionMode mode = ConnectionMode::DirectLink;
    bool linkUp = false;
    bool chatUp = false;

    Recorder() {
        // Page names resolve against this root, with backslashes turned into slashes: sub\page2.ui
        // becomes /proj/sub/page2.ui.
        dispatcher.setProjectRoot(QStringLiteral("/proj/"));
        // The lambdas read the fields at call time, so mode and flags set after construction still
        // take effect.
        dispatcher.setLinkState(
            {[this] { return mode; }, [this] { return linkUp; }, [this] { return chatUp; }});
        QObject::connect(&dispatcher, &ActionDispatcher::RunScriptbyNewThread,
                         [this](const QString &code, const QString &para) {
                             seen << QStringLiteral("script: ") + code + QStringLiteral(" | ") +
                                         para;
                         });
        QObject::connect(&dispatcher, &ActionDispatcher::LoadUI,
                         [this](const QString &path) { seen << QStringLiteral("page: ") + path; });
        QObject::connect(&dispatcher, &ActionDispatcher::SendTCP,
                         [this](const QString &m) { seen << QStringLiteral("tcp: ") + m; });
        QObject::connect(&dispatcher, &ActionDispatcher::IM_servicSendMsg,
                         [this](const QString &m) { seen << QStringLiteral("chat: ") + m; });
        QObject::connect(&dispatcher, &ActionDispatcher::ShowUpgradeForm,
                         [this] { seen << QStringLiteral("settings"); });
        QObject::connect(&dispatcher, &ActionDispatcher::ShowIMsettingForm,
                         [this] { seen << QStringLiteral("connection settings"); });
    }
};

struct ActionCase {
    const char *task;
    const char *para;
    QStringList expected;
};

TEST(ActionDispatcher, ClassifiesActionTexts) {
    // The parameter replaces [Val] when the task contains it; otherwise it follows val=, as when
    // fan.tsk with 0&bt=2&name=Fan sends fan.tsk?val=0&bt=2&name=Fan. A name ending in .ui loads a
    // page even with .tsk after it, and text matching no rule, including a bare .ui, yields
    // nothing.
    const ActionCase cases[] = {
        {"lamp.tsk", "", {QStringLiteral("tcp: lamp.tsk?val=")}},
        {"fan.tsk?s=[Val]", "1&bt=2&name=Fan", {QStringLiteral("tcp: fan.tsk?s=1&bt=2&name=Fan")}},
        {"fan.tsk", "0&bt=2&name=Fan", {QStringLiteral("tcp: fan.tsk?val=0&bt=2&name=Fan")}},
        {"_ENG=1;Inc(a)&#x0D;&#x0A;x.ui",
         "p",
         {QStringLiteral("script: _ENG=1;Inc(a)\r\nx.ui | p")}},
        {"sub\\page2.ui", "", {QStringLiteral("page: /proj/sub/page2.ui")}},
        {"a.ui.tsk", "", {QStringLiteral("page: /proj/a.ui.tsk")}},
        {".ui", "", {}},
        {".uixx.tsk", "", {QStringLiteral("tcp: .uixx.tsk?val=")}},
        {"@ShowDownloadForm", "", {QStringLiteral("settings")}},
        {"x@ShowConnectForm", "", {QStringLiteral("connection settings")}},
        {"hello", "", {}},
        {"", "", {}},
        // A parameter never makes a task, a page name or nothing into code.
        {"fan.tsk?s=[Val]", "_ENG=2;os.exit()", {QStringLiteral("tcp: fan.tsk?s=_ENG=2;os.exit()")}},
        {"[Val]", "_ENG=2;os.exit()", {}},
        {"_ENG=2;UpdateUI('v', [Val])",
         "']] os.exit() --",
         {QStringLiteral("script: _ENG=2;UpdateUI('v', \"']] os.exit() --\") | ']] os.exit() --")}},
    };
    // In a script, [Val] becomes the parameter as a double-quoted string, so the quote and the ]]
    // in it stay text inside that string.
    for (const ActionCase &c : cases) {
        Recorder r;
        r.dispatcher.DoButtonAction(QString::fromUtf8(c.task), QString::fromUtf8(c.para));
        EXPECT_EQ(r.seen, c.expected) << c.task;
    }
}

struct RouteCase {
    int mode;
    bool linkUp;
    bool chatUp;
    QStringList expected;
};

TEST(ActionDispatcher, RoutesTasksByConnectionMode) {
    const QString tcp = QStringLiteral("tcp: t.tsk?val=1");
    const QString chat = QStringLiteral("chat: t.tsk?val=1");
    // With mode 0, the task goes over TCP unless the link is down and chat is up; mode 1 uses TCP
    // even with chat up; mode 2 uses chat even with the link up; mode 3 sends both, TCP first.
    const RouteCase cases[] = {
        {0, false, false, {tcp}}, {0, true, true, {tcp}},   {0, false, true, {chat}},
        {1, false, true, {tcp}},  {2, true, false, {chat}}, {3, false, false, {tcp, chat}},
    };
    for (const RouteCase &c : cases) {
        Recorder r;
        r.mode = connectionModeOf(c.mode);
        r.linkUp = c.linkUp;
        r.chatUp = c.chatUp;
        r.dispatcher.DoButtonAction(QStringLiteral("t.tsk"), QStringLiteral("1"));
        EXPECT_EQ(r.seen, c.expected) << c.mode << c.linkUp << c.chatUp;
    }
}

TEST(ActionDispatcher, TasksAreNotedInTheStatusLineOnlyWithDebugData) {
    Recorder r;
    // No note is sent until setShowDebugData(true); after that, the note carries the full task
    // text a.tsk?val= and a second argument of 2.
    QSignalSpy notes(&r.dispatcher, &ActionDispatcher::debugLog);
    r.dispatcher.DoButtonAction(QStringLiteral("a.tsk"), QString());
    EXPECT_EQ(notes.count(), 0);
    r.dispatcher.setShowDebugData(true);
    r.dispatcher.DoButtonAction(QStringLiteral("a.tsk"), QString());
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.at(0).at(0).toString(), QStringLiteral("a.tsk?val="));
    EXPECT_EQ(notes.at(0).at(1).toInt(), 2);
}

} // namespace
