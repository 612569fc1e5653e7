/*
 * Checks how Windows paths under C:\Qel become paths under a data folder on this system, and which
 * ones are refused. Each fixture test gets a temporary data folder holding DB/ini and
 * DB/Person.db. The root is set through a free function and outlives a single test, so it is set
 * before each one and cleared after it. A refused path comes back empty along with its error,
 * which leaves a caller nothing to open. The last test finds the installed share folder from the
 * program's folder and needs no root.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/paths/DataFolder.h"
#include "platform/paths/InstalledFolder.h"

using namespace qel::paths;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setDataRoot(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("DB/ini"));
        QFile f(dir.path() + QStringLiteral("/DB/Person.db"));
        // Opening for writing creates the empty file. Its capital P matters, as the tests ask for
        // other spellings and expect this one back.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The temporary folder is deleted with the fixture after this, and a root left set would point
    // to a folder that is gone.
    void TearDown() override { setDataRoot({}); }
    QTemporaryDir dir;
};

// Parts that exist take their spelling from the disk. A part that does not exist yet, such as
// new.db, keeps the one asked for, so a new file lands in the right folder. A relative path counts
// from the root.
TEST_F(PathsTest, WindowsPathsMapOntoTheDataFolderWithoutRegardToCase) {
    const QString root = dir.path();
    const struct {
        const char* in;
        QString out;
    } cases[] = {
        {"C:\\Qel\\db\\person.db", root + QStringLiteral("/DB/Person.db")},
        {"c:\\QEL\\Db\\INI\\diagnose.ini", root + QStringLiteral("/DB/ini/diagnose.ini")},
        {"C:/qel/db/new.db", root + QStringLiteral("/DB/new.db")},
        {"db\\Person.db", root + QStringLiteral("/DB/Person.db")},
        {"C:\\Qel\\", root},
        {"C:\\Qel\\db\\..\\db\\.\\Person.db", root + QStringLiteral("/DB/Person.db")},
    };
    for (const auto& c : cases) {
        const MappedPath m = mapPath(QString::fromLatin1(c.in));
        EXPECT_TRUE(m.ok()) << c.in << ": " << m.error.toStdString();
        EXPECT_EQ(m.path, c.out) << c.in;
    }
    // A path already under the root is accepted as well, and its parts are matched in the same
    // way.
    EXPECT_EQ(mapPath(root + QStringLiteral("/db/person.db")).path, root + QStringLiteral("/DB/Person.db"));
    EXPECT_TRUE(exists(QStringLiteral("C:\\QEL\\DB\\PERSON.DB")));
    EXPECT_FALSE(exists(QStringLiteral("C:\\Qel\\db\\Missing.db")));
}

// Each ".." is counted: in db/../../x the first returns to the root and the second leaves it.
TEST_F(PathsTest, PathsLeavingTheDataFolderAreRefused) {
    for (const char* p : {"", "   ", "D:\\Qel\\db\\Person", "C:\\Windows\\win.ini", "C:\\", "C:\\Qel\\..\\etc\\passwd",
                          "..\\outside", "/etc/passwd", "db/../../x"}) {
        const MappedPath m = mapPath(QString::fromLatin1(p));
        EXPECT_FALSE(m.ok()) << p << " -> " << m.path.toStdString();
        EXPECT_TRUE(m.path.isEmpty());
    }
    // a NUL would end the name early for the system: "db\Person\0..." would open db/Person; no Windows path holds
    // any other control character either
    QDir(dir.path()).mkpath(QStringLiteral("db/Person"));
    // The literals keep their full length, so a NUL does not end them here, and the third is one
    // character long, not empty. \x7f and \x85 are control characters too, though they lie above
    // 31.
    for (const QString& p : {QStringLiteral(u"C:\\Qel\\db\\Person\0.txt"), QStringLiteral(u"db\0\\x"), QStringLiteral(u"\0"),
                             dir.path() + QStringLiteral(u"/db/Person\0/x"), QStringLiteral(u"db\\Person\n.db"),
                             QStringLiteral(u"db\\\tPerson.db"), QStringLiteral(u"db\\Person\x1b.db"), QStringLiteral(u"db\\Person\x7f"),
                             QStringLiteral(u"db\\Per\x85son")}) {
        const MappedPath m = mapPath(p);
        EXPECT_FALSE(m.ok()) << m.path.toStdString();
        EXPECT_TRUE(m.path.isEmpty());
        EXPECT_FALSE(exists(p));
    }
}

TEST_F(PathsTest, LinksAreFollowedBeforeThePathCountsAsInsideTheDataFolder) {
    QTemporaryDir outside;
    QFile secret(outside.path() + QStringLiteral("/Person.db"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.close();
    QDir(dir.path()).mkpath(QStringLiteral("DB/real"));
    const QString db = dir.path() + QStringLiteral("/DB/");
    ASSERT_TRUE(QFile::link(outside.path(), db + QStringLiteral("away")));                   // a folder outside
    ASSERT_TRUE(QFile::link(secret.fileName(), db + QStringLiteral("Secret.db")));          // a file outside
    // The target does not exist, but opening this link for writing would create it outside, so a
    // missing target must not count as harmless.
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/new.db"), db + QStringLiteral("Dangling.db")));
    ASSERT_TRUE(QFile::link(db + QStringLiteral("real"), db + QStringLiteral("here")));      // a folder inside
    ASSERT_TRUE(QFile::link(db + QStringLiteral("Person.db"), db + QStringLiteral("Same.db")));
    // In away\new.db the last part is missing, and the folder before it must be followed all the
    // same. AWAY and secret.db show that a link found by another spelling is followed too.
    for (const char* p : {"C:\\Qel\\db\\away\\Person.db", "db\\away", "db\\AWAY\\new.db", "db\\secret.db", "db\\Dangling.db"}) {
        const MappedPath m = mapPath(QString::fromLatin1(p));
        EXPECT_FALSE(m.ok()) << p << " -> " << m.path.toStdString();
        EXPECT_TRUE(m.path.isEmpty()) << p;
        EXPECT_FALSE(exists(QString::fromLatin1(p))) << p;
    }
    // A link is judged by where it leads but returned under its own name: here/x.db, not
    // real/x.db.
    EXPECT_EQ(mapPath(QStringLiteral("db\\here\\x.db")).path, db + QStringLiteral("here/x.db"));
    EXPECT_EQ(mapPath(QStringLiteral("db\\same.db")).path, db + QStringLiteral("Same.db"));
    EXPECT_EQ(mapPath(QStringLiteral("db\\away\\..\\real")).path, db + QStringLiteral("real"));  // ".." as written, not past the link
    // a data folder that is itself reached through a link keeps what lies inside it
    const QString alias = outside.path() + QStringLiteral("/root");
    ASSERT_TRUE(QFile::link(dir.path(), alias));
    // The link "here" leads to the folder's real path, which does not begin with the alias, so the
    // root has to be resolved too before the two are compared. The answer still begins with the
    // root as it was set.
    setDataRoot(alias);
    EXPECT_EQ(mapPath(QStringLiteral("C:\\Qel\\db\\Person.db")).path, alias + QStringLiteral("/DB/Person.db"));
    EXPECT_EQ(mapPath(QStringLiteral("db\\here\\x.db")).path, alias + QStringLiteral("/DB/here/x.db"));
    EXPECT_FALSE(mapPath(QStringLiteral("db\\away\\Person.db")).ok());
}

TEST_F(PathsTest, LastPartCanBeRenamedBeforeMatching) {
    // The function gets the last part as asked for: the first 6 characters of PERSON.MDB and .db
    // give PERSON.db, which then matches Person.db. Matched before the renaming, it would find no
    // file.
    const MappedPath m = mapPath(QStringLiteral("C:\\Qel\\DB\\PERSON.MDB"), [](const QString& n) {
        return n.left(n.size() - 4) + QStringLiteral(".db");
    });
    EXPECT_EQ(m.path, dir.path() + QStringLiteral("/DB/Person.db"));
}

TEST(InstalledFolder, ShareQelIsFoundBesideTheProgramsFolderWhateverThePrefix) {
    QTemporaryDir dir;
    const QString prefix = dir.path() + QStringLiteral("/opt/Qel Prefix");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    EXPECT_TRUE(installedDataFolderOf(prefix + QStringLiteral("/bin")).isEmpty());  // a build tree has none
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/qel")));
    // The same call that gave nothing above now answers, so the folder must exist to be found.
    EXPECT_EQ(installedDataFolderOf(prefix + QStringLiteral("/bin")), prefix + QStringLiteral("/share/qel"));
    EXPECT_TRUE(installedDataFolderOf({}).isEmpty());
}
