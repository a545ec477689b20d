// Saves waiting in a queue go to the journal they were meant for and no other: two servers sharing a desk's
// queue, a file journal replaced by another, and programs that only read the journal.
#include "journal_place.h"
#include "journal_session.h"
#include "journal_test_support.h"
#include "sqlite_db.h"
#if DALVEX_JOURNAL_SERVER
#include "pg_db.h"
#endif

#include "io/utf8_path.h"
#include "io/whole_file.h"

#include <cstdlib>
#include <functional>

namespace dalvex::journal {
namespace {

namespace fs = std::filesystem;
using testing::orderRecord;
using testing::TempFolder;

bool holds(Journal& j, const std::string& number) {
    return j.order(orderKey(number)).ok();
}

// A server of its own, started by the test and stopped at its end.
class OwnServer {
public:
    explicit OwnServer(const fs::path& state) : state_(pathToUtf8(state)) {}
    ~OwnServer() { run("stop"); }
    int run(const char* command) const {
        return std::system((std::string(DALVEX_PG_SCRIPT) + " " + command + " '" + state_ + "'").c_str());
    }
    std::string conninfo() const {
        std::string dir;
        if (!readWholeFile(pathFromUtf8(state_), dir, 4096)) return {};
        return "host=" + dir.substr(0, dir.find('\n')) + " user=dalvex_admin dbname=postgres";
    }

private:
    std::string state_;
};

TEST(JournalQueue, ASaveWaitsForItsOwnServerAndNoOther) {
    if (!serverJournalsBuilt() || !std::getenv("DALVEX_TEST_PG_STATE")) GTEST_SKIP() << "no PostgreSQL here";
    DALVEX_NEED_SERVER(other); // the run's server: the journal the save must not go to
    TempFolder folder;
    OwnServer own(folder / "server.txt");
    ASSERT_EQ(own.run("start"), 0);
    const std::string mine = own.conninfo();
    ASSERT_TRUE(migrateServerJournal(mine, {}));
    const fs::path queue = folder / "journal-queue.sqlite"; // one desk: one queue for every server
    const auto session = [&](const std::string& server, JournalSession::Use use) {
        return std::make_unique<JournalSession>(JournalTarget{{}, server, queue}, fs::path(), use);
    };

    {
        auto desk = session(mine, JournalSession::Use::Records);
        ASSERT_TRUE(desk->on());
        ASSERT_EQ(own.run("pause"), 0); // the server stops while the desk works
        ASSERT_EQ(desk->record(orderRecord("00007", "Семёнов Дмитрий")), JournalSession::Recorded::Later);
    }
    ASSERT_EQ(LocalSaveQueue(queue).waiting(), 1);
    // Another server, recorded to: the save is not its.
    ASSERT_EQ(session(other, JournalSession::Use::Records)->record(orderRecord("00001")),
              JournalSession::Recorded::Now);
    auto otherJournal = openServerJournal(other);
    ASSERT_TRUE(otherJournal);
    EXPECT_FALSE(holds(*otherJournal.value(), "00007"));
    EXPECT_EQ(LocalSaveQueue(queue).waiting(), 1);
    EXPECT_EQ(session(other, JournalSession::Use::Reads)->waitingElsewhere().size(), 1u);

    ASSERT_EQ(own.run("resume"), 0);
    // A program that only reads its own journal leaves the save waiting; one that records sends it.
    EXPECT_EQ(session(mine, JournalSession::Use::Reads)->recordedAtStart(), 0);
    EXPECT_EQ(LocalSaveQueue(queue).waiting(), 1);
    EXPECT_EQ(session(mine, JournalSession::Use::Records)->recordedAtStart(), 1);
    auto myJournal = openServerJournal(mine);
    ASSERT_TRUE(myJournal);
    EXPECT_TRUE(holds(*myJournal.value(), "00007"));
    EXPECT_EQ(LocalSaveQueue(queue).waiting(), 0);
}

// A journal file removed and made anew is another journal: what waited for the first one stays, named.
TEST(JournalQueue, ASaveForAVanishedFileJournalStaysAndIsNamed) {
    TempFolder folder;
    const fs::path file = folder / "journal.sqlite";
    {
        JournalSession desk(file, {});
        ASSERT_TRUE(desk.on());
        // Another program holds the journal longer than a save waits: the save is kept for it.
        SqliteDb other;
        ASSERT_FALSE(other.open(file, SqliteDb::Mode::ReadWrite, 0));
        ASSERT_FALSE(other.exec("BEGIN IMMEDIATE"));
        ASSERT_EQ(desk.record(orderRecord("00003")), JournalSession::Recorded::Later);
    }
    for (const char* side : {"", "-wal", "-shm"})
        fs::remove(pathFromUtf8(pathToUtf8(file) + side));
    JournalSession fresh(file, {});
    ASSERT_TRUE(fresh.on());
    EXPECT_EQ(fresh.recordedAtStart(), 0);
    EXPECT_FALSE(holds(*fresh.journal(), "00003"));
    ASSERT_EQ(fresh.waitingElsewhere().size(), 1u);
}

struct Named {
    const char* text;
    bool server;
};

// What --journal names: a server only when it says where the server is.
const Named kNamed[] = {
    {"postgresql://desk@db.shop/dalvex", true},
    {"postgres://db.shop", true},
    {"host=db.shop dbname=dalvex", true},
    {"dbname = dalvex", true},
    {"service=shop", true},
    {"hostaddr=10.0.0.5 user=desk", true},
    {"host='my db' port=5433", true},
    {"orders=2024.sqlite", false},
    {"user=desk", false},
    {"journal.sqlite", false},
    {"/home/shop/host=1.sqlite", false},
    {"C:\\журналы\\dbname=x.sqlite", false},
    {"host=", true},
    {"host='unclosed", false},
};

TEST(JournalQueue, OnlyWhatNamesAServerIsOne) {
    for (const Named& n : kNamed)
        EXPECT_EQ(namesServer(n.text), n.server) << n.text;
}

// A connection string in a message or a queue: its password left out, the rest as it was.
TEST(JournalQueue, APasswordIsNeverNamed) {
    const struct {
        const char* given;
        const char* named;
    } cases[] = {
        {"host=db.shop password=tajna dbname=dalvex", "host=db.shop  dbname=dalvex"},
        {"host=db.shop password = 'ta jna\\' x' dbname=dalvex", "host=db.shop  dbname=dalvex"},
        {"postgresql://desk:tajna@db.shop/dalvex", "postgresql://desk@db.shop/dalvex"},
        {"postgres://db.shop/dalvex?user=desk&password=tajna&sslmode=require",
         "postgres://db.shop/dalvex?user=desk&&sslmode=require"},
        {"host=db.shop user=password_keeper", "host=db.shop user=password_keeper"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutPassword(c.given), c.named) << c.given;
}

} // namespace
} // namespace dalvex::journal

#if DALVEX_JOURNAL_SERVER
namespace dalvex::journal {
namespace {

// Another session holding the orders table: a save does not wait on it past the promised time but goes to
// the queue, and is sent once the table is free.
TEST(JournalQueue, ASaveBehindALockedTableGoesToTheQueue) {
    DALVEX_NEED_SERVER(server);
    TempFolder folder;
    const fs::path queue = folder / "journal-queue.sqlite";
    PgDb holder;
    ASSERT_FALSE(holder.connect(server, 10));
    ASSERT_FALSE(holder.run("BEGIN"));
    ASSERT_FALSE(holder.run("LOCK TABLE orders IN ACCESS EXCLUSIVE MODE"));
    {
        JournalSession desk(JournalTarget{{}, server, queue}, {});
        ASSERT_TRUE(desk.on()) << desk.offMessage();
        EXPECT_EQ(desk.record(orderRecord("00011")), JournalSession::Recorded::Later);
        EXPECT_TRUE(desk.offline());
    }
    ASSERT_FALSE(holder.run("ROLLBACK"));
    EXPECT_EQ(JournalSession(JournalTarget{{}, server, queue}, {}).recordedAtStart(), 1);
}

} // namespace
} // namespace dalvex::journal
#endif
