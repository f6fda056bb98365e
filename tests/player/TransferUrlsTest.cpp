/*
 * Checks, row by row, that a designer's entry joins its server only as a path. The server's own
 * path, query and fragment give way to the entry, and percent-encoding in the entry stays. An
 * entry that could name another host, that carries a query or fragment, or that lacks a leading
 * slash gives an empty URL, and so does a server with no host.
 */
#include "net/TransferUrls.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferUrls, AnEntryIsAPathOnTheServerOrNothing) {
    const struct {
        const char *server;
        const char *entry;
        // Empty: refused.
        const char *file;
    } cases[] = {
        {"http://10.0.0.5", "/index.ui", "http://10.0.0.5/index.ui"},
        {"http://10.0.0.5:8080", "/res/a%20b.png", "http://10.0.0.5:8080/res/a%20b.png"},
        {"http://10.0.0.5/", "/res/Thumbs.db", "http://10.0.0.5/res/Thumbs.db"},
        // Names the designer sends as they are.
        {"http://10.0.0.5", "/a b/Thumbs.db", "http://10.0.0.5/a%20b/Thumbs.db"},
        {"http://h/projects/", "/index.ui", "http://h/projects/index.ui"},
        {"http://h/?x=1#top", "/index.ui", "http://h/index.ui"},
        // Dot segments stay in the path, on the server, which answers them.
        {"http://h", "/../x.ui", "http://h/../x.ui"},
        {"http://10.0.0.5", "@127.0.0.4:8082/x", ""},
        {"http://10.0.0.5", "//127.0.0.4:8082/x", ""},
        {"http://10.0.0.5", "http://127.0.0.4/x", ""},
        {"http://10.0.0.5", "https://127.0.0.4/x", ""},
        {"http://10.0.0.5", ":8082/x", ""},
        {"http://10.0.0.5", "x.ui", ""},
        {"http://10.0.0.5", "", ""},
        {"http://10.0.0.5", "/\\127.0.0.4/x", ""},
        {"http://10.0.0.5", "\\\\127.0.0.4\\x", ""},
        {"http://10.0.0.5", "/x.ui?redirect=http://127.0.0.4/", ""},
        {"http://10.0.0.5", "/x.ui#frag", ""},
        {"http://", "/x.ui", ""},
        {"not a url", "/x.ui", ""},
    };
    // Each row joins its server and entry, then compares the fully encoded result, so a space the
    // designer sends raw must come back as %20.
    for (const auto &c : cases) {
        const QUrl file =
            net::fileUrlOnServer(QUrl(QString::fromUtf8(c.server)), QString::fromUtf8(c.entry));
        // The streamed server and entry name the row that failed.
        EXPECT_EQ(file.toString(QUrl::FullyEncoded), QString::fromUtf8(c.file))
            << c.server << " + " << c.entry;
    }
}

} // namespace
