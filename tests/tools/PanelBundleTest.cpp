/*
 * Runs the pakrelay program against a throwaway designer folder and checks what it writes to
 * packages/Lobby.zip, its exit code and what it prints. DesignerFolder builds the folder: a Lobby
 * project under projects/, a decoy project beside it, and a kit folder under its own TMPDIR. It
 * then starts the program with that environment and working folder. readArchive reads the written
 * ZIP back through libzip, so tests can compare each entry's bytes and Unix mode.
 * breakDesignerFolder damages a fresh folder in one named way, and the parameterised tests use it.
 * Refused runs must print one line and write nothing; failed runs must leave an older bundle
 * untouched.
 */
#include "FileBytes.h"
#include "Fixture.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

const QString Project = QStringLiteral("Lobby");
// A project outside projects/, where names that climb out would lead.
const QString Decoy = QStringLiteral("Hall");
const QString SpacedChineseName = QStringLiteral("res/灯光 按钮.png");
// The standard Unix st_mode masks: the file type field, a regular file and a directory, compared
// against the mode libzip stores for each entry.
constexpr quint32 FileTypeBits = 0170000;
constexpr quint32 RegularFile = 0100000;
constexpr quint32 Folder = 0040000;

struct Entry {
    QByteArray bytes;
    // The Unix mode with its file type bits; 0 when the entry has none.
    quint32 mode = 0;
};

// Entries are keyed by name in a QMap, so keys() comes back sorted and a name that appears twice
// keeps only the later entry.
struct Archive {
    // Why the file could not be read as a whole; empty when it could.
    QString error;
    QMap<QString, Entry> entries;
};

using ZipHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Names are read as the ZIP format has them: only names marked as UTF-8
// come back as they were written. Every entry is read to its end, so that
// libzip checks its CRC. The strict check also holds each entry's local
// header to its central one.
Archive readArchive(const QString &path) {
    Archive archive;
    int code = ZIP_ER_OK;
    // Read-only with a consistency check, so a bundle whose directory disagrees with its contents
    // fails here; zip_discard closes without writing anything back.
    ZipHandle zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code),
                  zip_discard);
    if (!zip) {
        archive.error = QStringLiteral("cannot open %1 (libzip error %2)").arg(path).arg(code);
        return archive;
    }
    // The loop below only reads, so the count is taken from the archive as opened (flags 0) and
    // does not change while iterating.
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        const QString name = QString::fromUtf8(zip_get_name(zip.get(), index, ZIP_FL_ENC_STRICT));
        Entry entry;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Returning ZIP_OPSYS_UNIX means the upper 16 bits of the external attributes hold
        // st_mode. For example, 0x81A40000 shifted right by 16 gives 0x81A4, which is 0100644: a
        // regular file with rw-r--r--.
        zip_file_get_external_attributes(zip.get(), index, 0, &system, &attributes);
        if (system == ZIP_OPSYS_UNIX)
            entry.mode = attributes >> 16;
        zip_file_t *file = zip_fopen_index(zip.get(), index, 0);
        if (!file) {
            archive.error = QStringLiteral("cannot open entry ") + name;
            return archive;
        }
        // 64 KiB per read; the loop appends until zip_fread returns 0 at the end or a negative
        // value on error, which the check below tells apart.
        char buffer[65536];
        zip_int64_t read = 0;
        while ((read = zip_fread(file, buffer, sizeof buffer)) > 0)
            entry.bytes.append(buffer, qsizetype(read));
        zip_fclose(file);
        if (read < 0) {
            archive.error = QStringLiteral("cannot read entry ") + name;
            return archive;
        }
        archive.entries.insert(name, entry);
    }
    return archive;
}

// exitCode stays -1 when the program did not finish within the wait or did not exit normally, so
// tests can tell a hang or crash from a refusal.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// A designer's folder with the project Lobby in projects/, and a temporary
// folder of its own (TMPDIR of every program run), where the designer
// unpacks its kit.
class DesignerFolder {
public:
    // Each project file goes under projects/Lobby/. media/ is created empty so that an empty
    // folder must still show up in the bundle. Hall/index.ui and secret.txt are targets that links
    // or climbing names could reach.
    DesignerFolder() {
        for (auto file = m_projectFiles.cbegin(); file != m_projectFiles.cend(); ++file)
            m_designer.write(projectPath(file.key()), file.value());
        QDir().mkpath(m_designer.path(projectPath(QStringLiteral("media"))));
        m_designer.write(Decoy + QStringLiteral("/index.ui"),
                         fixture(QStringLiteral("render/coloured.ui")));
        m_designer.write(QStringLiteral("secret.txt"), "secret");
        // As the designer makes it: the user's alone.
        QDir().mkpath(kitPath());
        QFile::setPermissions(kitPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
    }

    QString path(const QString &name = QString()) const { return m_designer.path(name); }
    // Relative to the designer folder. With an empty name it ends in "/", which linkAround relies
    // on when it appends names directly.
    QString projectPath(const QString &name) const {
        return QStringLiteral("projects/") + Project + u'/' + name;
    }
    // With no name the result ends in "/", as the kit folder paths in the expected error messages
    // do.
    QString kitPath(const QString &name = QString()) const {
        return m_temp.path(QStringLiteral("TempBuilder/") + name);
    }
    QString tempPath() const { return m_temp.path(); }
    // The program is given "Lobby.apk" yet the tests expect the bundle here, under packages/ as
    // Lobby.zip.
    QString bundlePath() const {
        return m_designer.path(QStringLiteral("packages/") + Project + QStringLiteral(".zip"));
    }
    // The project's own files, relative to its folder.
    const QMap<QString, QByteArray> &projectFiles() const { return m_projectFiles; }

    // Only these two files make up the kit; the refused cases remove either one or the whole
    // folder.
    void writeKit(const QByteArray &player, const QByteArray &luaLibrary) const {
        writeFile(kitPath(QStringLiteral("panelo")), player);
        writeFile(kitPath(QStringLiteral("Eng2.so")), luaLibrary);
    }

    // Links in the project: to a file beside the project and to the
    // designer's folder (both outside), to a picture of the project, and
    // from a sub-folder back to the project itself.
    void linkAround() const {
        const QString project = m_designer.path(projectPath(QString()));
        ASSERT_TRUE(QFile::link(path(QStringLiteral("secret.txt")),
                                project + QStringLiteral("outside.txt")));
        // A link to the whole designer folder, which would pull secret.txt and the other projects
        // in if it were followed.
        ASSERT_TRUE(QFile::link(path(), project + QStringLiteral("up")));
        ASSERT_TRUE(QFile::link(project + QStringLiteral("res/pic.png"),
                                project + QStringLiteral("lamp.png")));
        // Links from res/ back to the project itself, so following it would recurse without end.
        ASSERT_TRUE(QFile::link(project, project + QStringLiteral("res/loop")));
    }

    // Whatever packages/ holds, hidden files and folders included.
    QStringList packagesContents() const {
        // entryList on a folder that does not exist returns an empty list, so "nothing written"
        // holds whether packages/ is missing or empty.
        return QDir(path(QStringLiteral("packages")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // TMPDIR is pointed at this folder's own temporary folder so the program finds the kit under
    // it. The working folder is the designer folder, so projects/ and packages/ are resolved
    // relative to it. childSetup runs in the child before the program starts.
    Outcome pakrelay(const QStringList &arguments,
                     const std::function<void()> &childSetup = {}) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), m_temp.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_designer.path());
        if (childSetup)
            process.setChildProcessModifier(childSetup);
        process.start(QStringLiteral(PAKRELAY_BINARY), arguments);
        Outcome run;
        // Waits up to 60 seconds. Output is read only after a normal exit, so a timed-out or
        // crashed run returns exitCode -1 with empty output.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Creates the parent folders first. The result is false unless every byte was written, though
    // callers here do not check it.
    static bool writeFile(const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private:
    TempFolder m_designer;
    TempFolder m_temp;
    // Relative names mapped to contents. The 70000-byte picture and the name with a space and
    // Chinese characters test larger files and non-ASCII names. empty.txt must still appear as an
    // entry with no bytes.
    const QMap<QString, QByteArray> m_projectFiles = {
        {QStringLiteral("index.ui"), fixture(QStringLiteral("render/coloured.ui"))},
        {QStringLiteral("res/pic.png"), scrambledBytes(70000, 1)},
        {SpacedChineseName, scrambledBytes(3000, 2)},
        {QStringLiteral("empty.txt"), QByteArray()}};
};

// The package name comes first and the project name second, as the usage line in the refused cases
// shows.
const QStringList PackArguments = {Project + QStringLiteral(".apk"), Project};

TEST(PanelBundle, HoldsThePlayerItsLuaLibraryAndTheWholeProjectUnderTheProjectsName) {
    DesignerFolder designer;
    const QByteArray player = scrambledBytes(50000, 3);
    const QByteArray luaLibrary = scrambledBytes(20000, 4);
    designer.writeKit(player, luaLibrary);
    designer.linkAround();

    // The run includes every link from linkAround. The expected names below show which links are
    // kept.
    const Outcome run = designer.pakrelay(PackArguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // canonicalFilePath resolves links in the temporary path, so the printed path must be fully
    // resolved too.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("pakrelay: wrote ") +
                                   QFileInfo(designer.bundlePath()).canonicalFilePath()))
        << run.out.toStdString();

    const Archive bundle = readArchive(designer.bundlePath());
    ASSERT_TRUE(bundle.error.isEmpty()) << bundle.error.toStdString();
    // Listed in QMap key order, which compares UTF-16 code units, so keys() can be compared
    // directly. For example, "Lobby/README.txt" sorts before "Lobby/panelo" because 'R' (0x52) is
    // below 'p' (0x70). "res/pic.png" sorts before the Chinese name. outside.txt, up and res/loop
    // are absent, while lamp.png is present.
    const QStringList expectedNames = {QStringLiteral("Lobby/"),
                                       QStringLiteral("Lobby/Eng2.so"),
                                       QStringLiteral("Lobby/README.txt"),
                                       QStringLiteral("Lobby/panelo"),
                                       QStringLiteral("Lobby/sdata/"),
                                       QStringLiteral("Lobby/sdata/empty.txt"),
                                       QStringLiteral("Lobby/sdata/index.ui"),
                                       QStringLiteral("Lobby/sdata/lamp.png"),
                                       QStringLiteral("Lobby/sdata/media/"),
                                       QStringLiteral("Lobby/sdata/res/"),
                                       QStringLiteral("Lobby/sdata/res/pic.png"),
                                       QStringLiteral("Lobby/sdata/") + SpacedChineseName};
    EXPECT_EQ(bundle.entries.keys(), expectedNames);

    const QMap<QString, QByteArray> &files = designer.projectFiles();
    // Every project file is stored under sdata/ with its exact bytes, as a regular file with mode
    // 0644, whatever permissions it had on disk.
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        const Entry entry = bundle.entries.value(QStringLiteral("Lobby/sdata/") + file.key());
        EXPECT_EQ(entry.bytes, file.value()) << file.key().toStdString();
        EXPECT_EQ(entry.mode, RegularFile | 0644) << file.key().toStdString();
    }
    // The link to a picture inside the project is stored as a plain copy of the file it points to,
    // not as a link.
    EXPECT_EQ(bundle.entries.value(QStringLiteral("Lobby/sdata/lamp.png")).bytes,
              files.value(QStringLiteral("res/pic.png")));
    EXPECT_EQ(bundle.entries.value(QStringLiteral("Lobby/panelo")).bytes, player);
    // The player must come out executable (0755) even though writeKit wrote it with default
    // permissions.
    EXPECT_EQ(bundle.entries.value(QStringLiteral("Lobby/panelo")).mode, RegularFile | 0755);
    EXPECT_EQ(bundle.entries.value(QStringLiteral("Lobby/Eng2.so")).bytes, luaLibrary);
    // Only the type bits are checked for folders, so any permission bits are accepted.
    EXPECT_EQ(bundle.entries.value(QStringLiteral("Lobby/sdata/res/")).mode & FileTypeBits, Folder);
    // The README must name the player by its path inside the bundle.
    EXPECT_TRUE(
        bundle.entries.value(QStringLiteral("Lobby/README.txt")).bytes.contains("Lobby/panelo"));
}

// One way to damage a fresh designer folder per value; None leaves it intact so that bad arguments
// alone are tested.
enum class Breakage {
    None,
    NoEntryPage,
    EntryPageLeadsOutside,
    NoKit,
    NoLuaLibrary,
    KitWritableByOthers,
    KitFolderIsALink,
    NameWithBackslash,
    FolderNameWithBackslash
};

// arguments is a plain vector of C strings, so a case can pass zero, one or three arguments, or an
// empty one. says is a regular expression searched for in standard error.
struct RefusedCase {
    const char *label;
    std::vector<const char *> arguments;
    Breakage breakage;
    // What the one line on standard error says.
    const char *says;
};

// Prints only the label, so a failing case is reported by its name and not as raw bytes.
void PrintTo(const RefusedCase &c, std::ostream *out) {
    *out << c.label;
}

void breakDesignerFolder(const DesignerFolder &designer, Breakage breakage) {
    switch (breakage) {
    case Breakage::None:
        break;
    case Breakage::NoEntryPage:
        QFile::remove(designer.path(designer.projectPath(QStringLiteral("index.ui"))));
        break;
    case Breakage::EntryPageLeadsOutside: {
        // The entry page is replaced by a link to the decoy's page outside the project; the
        // expected message treats this the same as having no page.
        const QString page = designer.path(designer.projectPath(QStringLiteral("index.ui")));
        QFile::remove(page);
        QFile::link(designer.path(Decoy + QStringLiteral("/index.ui")), page);
        break;
    }
    case Breakage::NoKit:
        QDir(designer.kitPath()).removeRecursively();
        break;
    case Breakage::NoLuaLibrary:
        QFile::remove(designer.kitPath(QStringLiteral("Eng2.so")));
        break;
    case Breakage::KitWritableByOthers:
        // In Qt's flag values, 0x7777 grants read, write and execute to owner, user, group and
        // others alike.
        QFile::setPermissions(designer.kitPath(), QFileDevice::Permissions(0x7777));
        break;
    // A plain name here; unpacked where "\" divides names, it climbs out.
    case Breakage::NameWithBackslash:
        // On Unix the backslashes are ordinary characters, so this creates one file in the project
        // folder named "..\..\Hall\index.ui".
        DesignerFolder::writeFile(
            designer.path(designer.projectPath(QStringLiteral("..\\..\\Hall\\index.ui"))), "mine");
        break;
    case Breakage::FolderNameWithBackslash:
        // Creates a folder named "res\..\..\x" holding a.png. The expected message names the
        // folder, not the file inside it.
        DesignerFolder::writeFile(
            designer.path(designer.projectPath(QStringLiteral("res\\..\\..\\x/a.png"))), "a");
        break;
    case Breakage::KitFolderIsALink: {
        const QString elsewhere = designer.tempPath() + QStringLiteral("/elsewhere");
        QDir().rename(designer.kitPath(), elsewhere);
        // cleanPath drops the trailing "/" of kitPath so the link is created at the kit folder's
        // own name, pointing to the moved folder.
        QFile::link(elsewhere, QDir::cleanPath(designer.kitPath()));
        break;
    }
    }
}

class RefusedRuns : public testing::TestWithParam<RefusedCase> {};

// The kit holds short placeholder bytes; these runs are expected to stop before packing.
TEST_P(RefusedRuns, SayWhyOnOneLineAndWriteNothing) {
    DesignerFolder designer;
    designer.writeKit("player", "library");
    breakDesignerFolder(designer, GetParam().breakage);
    QStringList arguments;
    for (const char *argument : GetParam().arguments)
        arguments.append(QString::fromUtf8(argument));

    const Outcome run = designer.pakrelay(arguments);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, -1) << "pakrelay did not end by itself";
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Exactly one line: the output ends in a newline, and nothing before that newline contains
    // another one.
    EXPECT_TRUE(run.err.endsWith(u'\n') && !run.err.chopped(1).contains(u'\n'))
        << run.err.toStdString();
    // The says patterns pass through two escaping layers. For example, the C++ literal
    // "'\\.\\.\\\\Hall'" becomes the pattern '\.\.\\Hall', which matches the text '..\Hall'.
    EXPECT_TRUE(run.err.contains(QRegularExpression(QString::fromUtf8(GetParam().says))))
        << run.err.toStdString();
    // No bundle, temporary file or folder may be left in packages/.
    EXPECT_EQ(designer.packagesContents(), QStringList());
}

// Each label becomes the test's name suffix through the lambda, so labels must be unique and made
// only of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    PanelBundle, RefusedRuns,
    testing::Values(
        RefusedCase{"NoArguments", {}, Breakage::None, "^usage: pakrelay PACKAGE.apk PROJECT"},
        RefusedCase{"OneArgument", {"Lobby.apk"}, Breakage::None, "^usage: pakrelay"},
        RefusedCase{
            "ThreeArguments", {"Lobby.apk", "Lobby", "Hall"}, Breakage::None, "^usage: pakrelay"},
        RefusedCase{"EmptyProjectName",
                    {"Lobby.apk", ""},
                    Breakage::None,
                    "^pakrelay: '' is no project name"},
        RefusedCase{"DotProject",
                    {"Lobby.apk", "."},
                    Breakage::None,
                    "^pakrelay: '\\.' is no project name"},
        RefusedCase{"DotDotProject",
                    {"Lobby.apk", ".."},
                    Breakage::None,
                    "^pakrelay: '\\.\\.' is no project name"},
        RefusedCase{"ProjectClimbingOut",
                    {"Hall.apk", "../Hall"},
                    Breakage::None,
                    "^pakrelay: '\\.\\./Hall' is no project name"},
        RefusedCase{"ProjectClimbingOutWindowsStyle",
                    {"Hall.apk", "..\\Hall"},
                    Breakage::None,
                    "^pakrelay: '\\.\\.\\\\Hall' is no project name"},
        RefusedCase{"ProjectInASubFolder",
                    {"Lobby.apk", "Lobby/res"},
                    Breakage::None,
                    "is no project name"},
        RefusedCase{"PackageClimbingOut",
                    {"../Lobby.apk", "Lobby"},
                    Breakage::None,
                    "^pakrelay: '\\.\\./Lobby\\.apk' is no package name"},
        RefusedCase{"PackageClimbingOutWindowsStyle",
                    {"..\\Lobby.apk", "Lobby"},
                    Breakage::None,
                    "is no package name"},
        RefusedCase{
            "EmptyPackageName", {"", "Lobby"}, Breakage::None, "^pakrelay: '' is no package name"},
        RefusedCase{"PackageNameThatIsOnlyAnExtension",
                    {".apk", "Lobby"},
                    Breakage::None,
                    "is no package name"},
        RefusedCase{"MissingProject",
                    {"Hall.apk", "Hall"},
                    Breakage::None,
                    "^pakrelay: no project 'Hall': there is no folder .*/projects/Hall"},
        RefusedCase{"ProjectWithoutEntryPage",
                    {"Lobby.apk", "Lobby"},
                    Breakage::NoEntryPage,
                    "^pakrelay: project 'Lobby' has no index\\.ui, the page the player starts on"},
        RefusedCase{"EntryPageLeadingOutsideTheProject",
                    {"Lobby.apk", "Lobby"},
                    Breakage::EntryPageLeadsOutside,
                    "project 'Lobby' has no index\\.ui"},
        RefusedCase{"MissingKit",
                    {"Lobby.apk", "Lobby"},
                    Breakage::NoKit,
                    "^pakrelay: the packaging kit is missing: there is no "
                    ".*/TempBuilder/panelo; the designer unpacks the kit from builder\\.dll"},
        RefusedCase{"KitWithoutLuaLibrary",
                    {"Lobby.apk", "Lobby"},
                    Breakage::NoLuaLibrary,
                    "^pakrelay: the packaging kit is missing: there is no "
                    ".*/TempBuilder/Eng2\\.so; the designer unpacks the kit from builder\\.dll"},
        RefusedCase{"FileNameWithABackslash",
                    {"Lobby.apk", "Lobby"},
                    Breakage::NameWithBackslash,
                    "^pakrelay: project 'Lobby' holds '\\.\\.\\\\\\.\\.\\\\Hall\\\\index\\.ui': "
                    "a name with \"\\\\\""},
        RefusedCase{"FolderNameWithABackslash",
                    {"Lobby.apk", "Lobby"},
                    Breakage::FolderNameWithBackslash,
                    "^pakrelay: project 'Lobby' holds 'res\\\\\\.\\.\\\\\\.\\.\\\\x': "
                    "a name with \"\\\\\""},
        RefusedCase{"KitThatOthersMayWriteTo",
                    {"Lobby.apk", "Lobby"},
                    Breakage::KitWritableByOthers,
                    "^pakrelay: the packaging kit folder .*/TempBuilder/ is not yours alone"},
        RefusedCase{"KitFolderThatIsALink",
                    {"Lobby.apk", "Lobby"},
                    Breakage::KitFolderIsALink,
                    "^pakrelay: the packaging kit folder .*/TempBuilder/ is not yours alone"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.label); });

// Like RefusedCase, but the arguments are always PackArguments, and an optional file size limit
// makes the write itself fail.
struct FailedRunCase {
    const char *label;
    Breakage breakage;
    // The largest file pakrelay may write, or 0 for no limit.
    qint64 fileSizeLimit;
    const char *says;
};

void PrintTo(const FailedRunCase &c, std::ostream *out) {
    *out << c.label;
}

class FailedRuns : public testing::TestWithParam<FailedRunCase> {};

// The project grows by a picture that does not fit under the limit, so the
// new bundle would differ from the old one and cannot be written whole.
TEST_P(FailedRuns, LeaveTheOlderBundleAsItWas) {
    // A first run with no damage writes a good bundle, whose bytes are kept to compare against
    // after the failing run.
    DesignerFolder designer;
    designer.writeKit(scrambledBytes(10000, 5), scrambledBytes(10000, 6));
    ASSERT_EQ(designer.pakrelay(PackArguments).exitCode, 0);
    QFile older(designer.bundlePath());
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    const QByteArray olderBytes = older.readAll();
    older.close();

    // A 1 MiB picture (1 << 20 bytes) is added, twice the 512 KiB limit used by the writing case.
    DesignerFolder::writeFile(designer.path(designer.projectPath(QStringLiteral("res/big.png"))),
                              scrambledBytes(1 << 20, 7));
    breakDesignerFolder(designer, GetParam().breakage);
    std::function<void()> childSetup;
#ifdef Q_OS_UNIX
    if (GetParam().fileSizeLimit > 0) {
        // fileSizeLimit is 0 in the cases with no limit, and then no child setup is installed at
        // all.
        const rlim_t limit = rlim_t(GetParam().fileSizeLimit);
        // Ignored, the signal of a write past the limit becomes an error
        // that the program sees instead of its end.
        childSetup = [limit] {
            // Soft and hard limits are both set, so the child cannot raise its own limit. A signal
            // set to be ignored stays ignored across exec, so the setting reaches pakrelay.
            const rlimit fileSize = {limit, limit};
            setrlimit(RLIMIT_FSIZE, &fileSize);
            std::signal(SIGXFSZ, SIG_IGN);
        };
    }
#endif

    // Unlike the refused runs, standard output and the line count are not checked, only the exit
    // code and the message.
    const Outcome run = designer.pakrelay(PackArguments, childSetup);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, -1) << "pakrelay did not end by itself";
    EXPECT_TRUE(run.err.contains(QRegularExpression(QString::fromUtf8(GetParam().says))))
        << run.err.toStdString();
    // The older bundle is reopened and must be byte for byte what the first run wrote.
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), olderBytes);
    // Only Lobby.zip may remain, so a partly written replacement or temporary file left beside it
    // also fails the test.
    EXPECT_EQ(designer.packagesContents(), QStringList{Project + QStringLiteral(".zip")});
}

// Built at run time so the file size case can be added only where setrlimit exists. Elsewhere only
// the two damaged-folder cases run.
std::vector<FailedRunCase> failedRunCases() {
    std::vector<FailedRunCase> cases = {
        {"KitGone", Breakage::NoKit, 0, "the packaging kit is missing"},
        {"EntryPageGone", Breakage::NoEntryPage, 0, "has no index\\.ui"}};
#ifdef Q_OS_UNIX
    // 512 * 1024 = 524288 bytes. The first bundle was written with no limit, so only the second
    // run hits it.
    cases.push_back({"WritingRunsOutOfRoom", Breakage::None, 512 * 1024,
                     "^pakrelay: cannot write .*/packages/Lobby\\.zip: .+"});
#endif
    return cases;
}

// As with RefusedRuns, the label becomes each test's name suffix.
INSTANTIATE_TEST_SUITE_P(PanelBundle, FailedRuns, testing::ValuesIn(failedRunCases()),
                         [](const testing::TestParamInfo<FailedRunCase> &info) {
                             return std::string(info.param.label);
                         });

} // namespace
