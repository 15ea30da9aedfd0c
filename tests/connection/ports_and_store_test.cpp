/*
 * Tests port discovery over a fake /dev and /sys tree, and the store that keeps the parallel
 * time-out in an INI file. enumeratePorts is given both roots, so each test builds the files it
 * needs in a temporary folder. The store tests check what readTimeout and writeTimeout return, the
 * failure message and OS reason for each error, and the file's contents afterwards, including that
 * other keys and a damaged file survive a write.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include <fstream>

#include "connection/io/lpt_timeout_store.h"
#include "connection/io/port_enumeration.h"
#include "support/temp_dir.h"

namespace kq {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Creates an empty file, making its parent folders first because ofstream does not.
void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream{p};
}

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream{p} << text;
}

// A sysfs tty entry; `type` empty leaves the attribute out.
void addTty(const TempDir& root, const std::string& name, bool driver, const std::string& type) {
    const fs::path dir = root / "sys/class/tty" / name;
    fs::create_directories(dir);
    // An empty device/driver folder marks the entry as having a driver; ttyS2 below leaves it out
    // and is expected to be skipped.
    if (driver) fs::create_directories(dir / "device/driver");
    if (!type.empty()) writeFile(dir / "type", type + "\n");
}

// The expected list keeps ttyS ports with a driver, a non-zero type and a node, sorted by number
// so ttyS10 follows ttyS0; then ttyUSB0, ttyACM0 and rfcomm0, kept even without a type or a
// driver; then lp nodes in numeric order, leaving out lp and lpfoo, which carry no number;
// Ethernet comes last. tty0 and ttyUSB1, which has no node, are left out.
TEST(PortEnumeration, RealSerialPortsThenParallelPortsThenEthernet) {
    TempDir root;
    addTty(root, "ttyS0", true, "4");
    addTty(root, "ttyS1", true, "0");   // registered but no UART behind it
    addTty(root, "ttyS2", false, "4");  // no driver
    addTty(root, "ttyS10", true, "4");  // numeric order, not text order
    addTty(root, "ttyUSB0", true, "");
    addTty(root, "ttyACM0", true, "");
    addTty(root, "ttyUSB1", true, "");   // no device node
    addTty(root, "rfcomm0", false, "");  // a Bluetooth link
    addTty(root, "tty0", true, "");      // a console, not a port
    for (const char* node : {"ttyS0", "ttyS1", "ttyS2", "ttyS10", "ttyUSB0", "ttyACM0", "rfcomm0", "tty0",
                             "lp0", "lp10", "lp2", "lpfoo", "lp"})
        touch(root / "dev" / node);

    const auto ports = enumeratePorts({root / "dev", root / "sys"});

    const auto dev = [&](const char* n) { return (root / "dev" / n).string(); };
    const std::vector<PortEntry> expected{
        {ConnectionKind::Serial, dev("ttyS0"), dev("ttyS0")},
        {ConnectionKind::Serial, dev("ttyS10"), dev("ttyS10")},
        {ConnectionKind::Serial, dev("ttyUSB0"), dev("ttyUSB0")},
        {ConnectionKind::Serial, dev("ttyACM0"), dev("ttyACM0")},
        {ConnectionKind::Serial, dev("rfcomm0"), dev("rfcomm0")},
        {ConnectionKind::Parallel, dev("lp0"), dev("lp0")},
        {ConnectionKind::Parallel, dev("lp2"), dev("lp2")},
        {ConnectionKind::Parallel, dev("lp10"), dev("lp10")},
        {ConnectionKind::Network, "Ethernet", "Ethernet"},
    };
    EXPECT_EQ(ports, expected);
}

TEST(PortEnumeration, MachineWithoutPortsListsOnlyEthernet) {
    TempDir root;
    const auto ports = enumeratePorts({root / "dev", root / "sys"});
    EXPECT_EQ(ports, (std::vector<PortEntry>{{ConnectionKind::Network, "Ethernet", "Ethernet"}}));
}

TEST(LeadingDecimal, TakesTheNumberAtTheStart) {
    // Leading spaces are skipped, digits are read up to the first non-digit, a minus sign gives 0
    // rather than a negative value, and too many digits clamp to INT_MAX.
    const std::vector<std::pair<QString, int>> cases{
        {"90", 90}, {"15abc", 15}, {"", 0}, {"abc", 0}, {"  7", 7}, {"-5", 0}, {"99999999999999", INT_MAX}};
    for (const auto& [text, value] : cases) EXPECT_EQ(leadingDecimal(text), value) << text.toStdString();
}

TEST(LptTimeoutStore, MissingValueReadsZeroAndWrittenTextIsKeptAsTyped) {
    TempDir dir;
    const LptTimeoutStore store(QString::fromStdString((dir / "conf/KQ/tool.ini").string()));

    // A missing file reads as 0, not as an error.
    EXPECT_EQ(store.readTimeout(), 0);
    EXPECT_FALSE(fs::exists(dir / "conf/KQ/tool.ini")) << "reading must not leave a file behind";

    // The raw file must hold the text exactly as typed, even "15abc" or an empty value, while
    // readTimeout parses its leading number; an empty value is still stored as a key.
    for (const auto& [typed, value] :
         std::vector<std::pair<QString, int>>{{"90", 90}, {"15abc", 15}, {"", 0}}) {
        ASSERT_TRUE(store.writeTimeout(typed).ok());
        EXPECT_EQ(store.readTimeout(), value);
        const QSettings raw(store.filePath(), QSettings::IniFormat);
        EXPECT_EQ(raw.value(kTransmissionRetryTimeoutKey).toString(), typed);
        EXPECT_TRUE(raw.value(kTransmissionRetryTimeoutKey).isValid());
    }
}

TEST(LptTimeoutStore, UnwritableStoreRefusesBothWays) {
    TempDir dir;
    // A plain file where a folder is needed makes every open fail with ENOTDIR, whose text becomes
    // the reason.
    touch(dir / "file");
    // A path below a plain file can never be created.
    const LptTimeoutStore store(QString::fromStdString((dir / "file/tool.ini").string()));

    const auto read = store.readTimeout();
    ASSERT_FALSE(read.has_value());
    // Reading and writing fail with different messages for the same cause.
    EXPECT_EQ(*read.error().failure, MessageId{"PO_GSTR_CANT_CONFIGURE_PORT"});
    EXPECT_EQ(read.error().reason, "Not a directory");

    const Outcome write = store.writeTimeout("30");
    ASSERT_FALSE(write.ok());
    EXPECT_EQ(*write.failure, MessageId{"PO_GSTR_CONFIG_PORT_ERROR"});
    EXPECT_EQ(write.reason, "Not a directory");
}

// Reads the whole file into a string, for comparing with what was written.
std::string readFile(const fs::path& p) {
    std::ifstream in{p};
    return {std::istreambuf_iterator<char>{in}, {}};
}

// A newer version may keep more in the same file: writing the time-out keeps
// every key it finds, in every group.
TEST(LptTimeoutStore, KeysOfANewerVersionSurviveAWrite) {
    TempDir dir;
    const fs::path file = dir / "KQ/tool.ini";
    writeFile(file,
              "[General]\nTransmissionRetryTimeout=5\nFutureOption=on\n"
              "[Printers]\nlast=tcp://10.0.0.7:9100\ncount=3\n");
    const LptTimeoutStore store(QString::fromStdString(file.string()));

    // The existing value 5 is read before the write replaces it with 45.
    EXPECT_EQ(store.readTimeout(), 5);
    ASSERT_TRUE(store.writeTimeout("45").ok());

    const QSettings raw(store.filePath(), QSettings::IniFormat);
    EXPECT_EQ(raw.value(kTransmissionRetryTimeoutKey).toString(), "45");
    EXPECT_EQ(raw.value("FutureOption").toString(), "on");
    EXPECT_EQ(raw.value("Printers/last").toString(), "tcp://10.0.0.7:9100");
    EXPECT_EQ(raw.value("Printers/count").toString(), "3");
}

// A file the settings reader cannot make sense of is refused, and left as it
// is: nothing of it is thrown away by writing over it.
TEST(LptTimeoutStore, AFileThatCannotBeReadIsRefusedAndKept) {
    TempDir dir;
    const fs::path file = dir / "KQ/tool.ini";
    // The first group header lacks its closing bracket; the whole text must be unchanged after the
    // refused write.
    const std::string damaged = "[General\nTransmissionRetryTimeout=5\n\x01\xff\xfe=\n[Other]\nkeep=me\n";
    writeFile(file, damaged);
    const LptTimeoutStore store(QString::fromStdString(file.string()));

    const auto read = store.readTimeout();
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(*read.error().failure, MessageId{"PO_GSTR_CANT_CONFIGURE_PORT"});
    EXPECT_EQ(read.error().reason, "the settings file cannot be read");

    const Outcome write = store.writeTimeout("30");
    ASSERT_FALSE(write.ok());
    EXPECT_EQ(*write.failure, MessageId{"PO_GSTR_CONFIG_PORT_ERROR"});
    EXPECT_EQ(readFile(file), damaged);

    // A folder where the file should be.
    const fs::path folder = dir / "KQ/folder.ini";
    fs::create_directories(folder);
    const LptTimeoutStore blocked(QString::fromStdString(folder.string()));
    // A folder at the file's path fails to read with EISDIR's text, and the write is refused too.
    ASSERT_FALSE(blocked.readTimeout().has_value());
    EXPECT_EQ(blocked.readTimeout().error().reason, "Is a directory");
    EXPECT_FALSE(blocked.writeTimeout("30").ok());
}

TEST(LptTimeoutStore, DefaultFileIsUnderTheUsersConfigFolder) {
    TempDir dir;
    // XDG_CONFIG_HOME points the user's config folder at the temporary folder, so the default path
    // is expected directly below it.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path().string()));
    EXPECT_EQ(LptTimeoutStore::defaultFilePath(),
              QString::fromStdString((dir / "KQ/KQ-218XPrinterTool.ini").string()));
}

}  // namespace
}  // namespace kq
