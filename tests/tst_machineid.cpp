/*
 * Tests the functions behind the machine identification: the operating-system code from a version
 * record, trimming of texts, the choice of a hardware address from a list of network adapters, the
 * check whether an interface is virtual by its place in a device tree, and the computer name. Most
 * tests feed hand-built records or adapter lists through these functions. virtualAdapters builds a
 * fake tree of directories and symlinks in a temporary directory. thisMachine compares the live
 * getters with the same functions applied to the running system.
 */
#include "data/io/MachineId.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <QSysInfo>
#include <QTest>

using namespace fux;

namespace {

// Product type values as passed to record: Workstation is 1 and Server is 3, as the row names use
// them.
constexpr int Workstation = 1;
constexpr int Server = 3;

// Builds a record with an empty service text, product type 0 and no suite flags by default.
// readable keeps whatever value OsVersionRecord gives it.
OsVersionRecord record(int kind, int major, int minor, const QString &service = {}, int productType = 0,
                       int suiteFlags = 0)
{
    OsVersionRecord result;
    result.platformKind = kind;
    result.major = major;
    result.minor = minor;
    result.serviceText = service;
    result.productType = productType;
    result.suiteFlags = suiteFlags;
    return result;
}

// An adapter as listed without name or state: a card that is up.
NetworkAdapter listed(bool loopback, const char *address)
{
    NetworkAdapter adapter;
    adapter.loopback = loopback;
    adapter.hardwareAddress = QString::fromLatin1(address);
    return adapter;
}

// Joins two texts with a NUL character between them, to build texts padded or cut by NULs.
QString withNul(const QString &before, const QString &after)
{
    return before + QChar(0) + after;
}

} // namespace

// Registers OsVersionRecord with the meta-type system so it can serve as a QTest column type.
Q_DECLARE_METATYPE(OsVersionRecord)

class MachineIdTest final : public QObject
{
    Q_OBJECT

private slots:
    void osCodeTable_data();
    void osCodeTable();
    void trimWhite_data();
    void trimWhite();
    void adapterAddress_data();
    void adapterAddress();
    void sameAdapterInAnyListingOrder();
    void virtualAdapters_data();
    void virtualAdapters();
    void computerName_data();
    void computerName();
    void thisMachine();
};

void MachineIdTest::osCodeTable_data()
{
    QTest::addColumn<OsVersionRecord>("version");
    QTest::addColumn<int>("code");

    // A record marked unreadable gives 99, even though its other fields describe a 5.1
    // workstation, which would otherwise give 15 or 16.
    OsVersionRecord unreadable = record(2, 5, 1, {}, Workstation);
    unreadable.readable = false;
    QTest::newRow("unreadable") << unreadable << 99;
    QTest::newRow("Win32s") << record(0, 3, 10) << 0;

    // For platform kind 1, version 4.0, the service letter decides: A gives 1, B or C gives 2, and
    // anything else or none gives 3. The letter is trimmed and compared regardless of case.
    QTest::newRow("95 A") << record(1, 4, 0, QStringLiteral("A")) << 1;
    QTest::newRow("95 a in lower case") << record(1, 4, 0, QStringLiteral("a")) << 1;
    QTest::newRow("95 B padded") << record(1, 4, 0, withNul(QStringLiteral(" B\t"), {})) << 2;
    QTest::newRow("95 C") << record(1, 4, 0, QStringLiteral("C")) << 2;
    QTest::newRow("95 no service text") << record(1, 4, 0) << 3;
    QTest::newRow("95 other service text") << record(1, 4, 0, QStringLiteral("D")) << 3;
    // Version 4.10 gives 4 with the letter A and 5 otherwise. 4.90 gives 6, and any other minor
    // version gives 99.
    QTest::newRow("98 A") << record(1, 4, 10, QStringLiteral(" A ")) << 4;
    QTest::newRow("98") << record(1, 4, 10) << 5;
    QTest::newRow("98 B") << record(1, 4, 10, QStringLiteral("B")) << 5;
    QTest::newRow("Me") << record(1, 4, 90, QStringLiteral("A")) << 6;
    QTest::newRow("9x other minor") << record(1, 4, 20) << 99;

    // For platform kind 2, version 4.0 counts as 8 (workstation) or 9 (server) only when the
    // service pack number is at least 6 with no trailing letter. SP5, SP6a and no pack all give
    // 10.
    QTest::newRow("NT 3") << record(2, 3, 51, {}, Workstation) << 7;
    QTest::newRow("NT 4 SP6 workstation") << record(2, 4, 0, QStringLiteral("Service Pack 6"), Workstation) << 8;
    QTest::newRow("NT 4 SP9 workstation") << record(2, 4, 0, QStringLiteral("Service Pack 9"), Workstation) << 8;
    QTest::newRow("NT 4 SP6 server") << record(2, 4, 0, QStringLiteral("Service Pack 6"), Server) << 9;
    QTest::newRow("NT 4 SP6 with trailing NUL") << record(2, 4, 0, withNul(QStringLiteral("Service Pack 6"), {}), Workstation) << 8;
    QTest::newRow("NT 4 SP5") << record(2, 4, 0, QStringLiteral("Service Pack 5"), Workstation) << 10;
    QTest::newRow("NT 4 SP6a ends in a letter") << record(2, 4, 0, QStringLiteral("Service Pack 6a"), Workstation) << 10;
    QTest::newRow("NT 4 without service pack") << record(2, 4, 0, {}, Workstation) << 10;
    // For 5.0, a workstation gives 11. A server gives 12 with suite flag 2 (even together with
    // 128), 13 with 128 alone, and 14 with neither.
    QTest::newRow("2000 Professional") << record(2, 5, 0, {}, Workstation, 2) << 11;
    QTest::newRow("2000 Advanced Server") << record(2, 5, 0, {}, Server, 2) << 12;
    QTest::newRow("2000 both suite flags") << record(2, 5, 0, {}, Server, 2 | 128) << 12;
    QTest::newRow("2000 Datacenter") << record(2, 5, 0, {}, Server, 128) << 13;
    QTest::newRow("2000 Server") << record(2, 5, 0, {}, Server, 0) << 14;
    // For 5.1, a workstation gives 15 with flag 512 and 16 with 256. A 5.1 server and every 5.2
    // record give 17.
    QTest::newRow("XP Home") << record(2, 5, 1, QStringLiteral("Service Pack 2"), Workstation, 512) << 15;
    QTest::newRow("XP Professional") << record(2, 5, 1, QStringLiteral("Service Pack 2"), Workstation, 256) << 16;
    QTest::newRow("5.1 other product") << record(2, 5, 1, {}, Server, 512) << 17;
    QTest::newRow("Server 2003") << record(2, 5, 2, {}, Server) << 17;
    QTest::newRow("XP x64") << record(2, 5, 2, {}, Workstation) << 17;
    // Version 6, platform kind 3 and an unknown kind all give 18.
    QTest::newRow("Vista") << record(2, 6, 0, {}, Workstation) << 18;
    QTest::newRow("CE") << record(3, 5, 0) << 18;
    QTest::newRow("unknown kind") << record(-1, 0, 0) << 18;
}

void MachineIdTest::osCodeTable()
{
    // The version record is decided by the operating system table, top to bottom.
    QFETCH(OsVersionRecord, version);
    QFETCH(int, code);
    // The result is converted to int for comparison with the plain numbers in the table.
    QCOMPARE(int(OsCodeFor(version)), code);
}

void MachineIdTest::trimWhite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("nothing to trim") << QStringLiteral("Service Pack 6") << QStringLiteral("Service Pack 6");
    QTest::newRow("blanks") << QStringLiteral("  A  ") << QStringLiteral("A");
    QTest::newRow("tabs") << QStringLiteral("\tA\t") << QStringLiteral("A");
    QTest::newRow("NULs") << withNul(withNul({}, QStringLiteral("A")), {}) << QStringLiteral("A");
    QTest::newRow("inner kept") << QStringLiteral(" a \t b ") << QStringLiteral("a \t b");
    // Unlike QString::trimmed, line ends are not white space here and stay.
    QTest::newRow("line ends kept") << QStringLiteral("\nA\r") << QStringLiteral("\nA\r");
    // A text made only of blanks, tabs and NULs becomes empty.
    QTest::newRow("only white") << withNul(QStringLiteral(" \t "), QStringLiteral(" ")) << QString();
    QTest::newRow("empty") << QString() << QString();
}

void MachineIdTest::trimWhite()
{
    // Blanks, tabs and NULs go at both ends; everything else stays.
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimWhite(text), trimmed);
}

void MachineIdTest::adapterAddress_data()
{
    QTest::addColumn<QList<NetworkAdapter>>("adapters");
    QTest::addColumn<QString>("address");
    // The address given when no adapter has a usable address.
    const QString zero = QStringLiteral("00-00-00-00-00-00");
    QTest::newRow("no adapter") << QList<NetworkAdapter>{} << zero;
    QTest::newRow("loopback only") << QList<NetworkAdapter>{listed(true, "00:00:00:00:00:00")} << zero;
    QTest::newRow("first after loopback")
        << QList<NetworkAdapter>{listed(true, "00:00:00:00:00:00"),
                                 listed(false, "00:1A:2B:3C:4D:5E"),
                                 listed(false, "11:22:33:44:55:66")}
        << QStringLiteral("00-1A-2B-3C-4D-5E");
    // Each byte is padded to two upper-case hex digits and the bytes are joined by dashes, so "a"
    // becomes "0A".
    QTest::newRow("lower case and single digits")
        << QList<NetworkAdapter>{listed(false, "a:b:c:d:e:f")} << QStringLiteral("0A-0B-0C-0D-0E-0F");
    QTest::newRow("adapter without address skipped")
        << QList<NetworkAdapter>{listed(false, ""), listed(false, "de:ad:be:ef:00:01")}
        << QStringLiteral("DE-AD-BE-EF-00-01");
    QTest::newRow("zero address skipped")
        << QList<NetworkAdapter>{listed(false, "00:00:00:00:00:00"), listed(false, "02:00:00:00:00:01")}
        << QStringLiteral("02-00-00-00-00-01");
    QTest::newRow("long address skipped")
        << QList<NetworkAdapter>{listed(false, "00:11:22:33:44:55:66:77")} << zero;
    // An invalid hex digit, or a part of three digits, makes the whole address unusable.
    QTest::newRow("malformed skipped")
        << QList<NetworkAdapter>{listed(false, "00:11:22:33:44:5G"), listed(false, "100:1:2:3:4:5")}
        << zero;
    QTest::newRow("loopback with address ignored")
        << QList<NetworkAdapter>{listed(true, "aa:bb:cc:dd:ee:ff")} << zero;

    // name, up, virtual: the card that is up wins, whatever the listing order.
    const auto adapter = [](const char *name, const char *address, bool up, bool isVirtual) {
        return NetworkAdapter{false, QString::fromLatin1(address), QString::fromLatin1(name), up, isVirtual};
    };
    QTest::newRow("virtual interface that is down listed first")
        << QList<NetworkAdapter>{{true, QStringLiteral("00:00:00:00:00:00"), QStringLiteral("lo"), true, true},
                                 adapter("ifb0", "7e:64:de:00:e1:1e", false, true),
                                 adapter("eth0", "02:fc:00:00:00:01", true, false)}
        << QStringLiteral("02-FC-00-00-00-01");
    QTest::newRow("a card that is up before one that is down")
        << QList<NetworkAdapter>{adapter("enp0s31f6", "00:11:22:33:44:55", false, false),
                                 adapter("wlp2s0", "66:77:88:99:aa:bb", true, false)}
        << QStringLiteral("66-77-88-99-AA-BB");
    // A physical card wins over a virtual one even when the card is down and the virtual interface
    // is up. Being up only decides between adapters of the same kind.
    QTest::newRow("a card that is down before a virtual one that is up")
        << QList<NetworkAdapter>{adapter("docker0", "02:42:ac:11:00:01", true, true),
                                 adapter("eth0", "00:1a:2b:3c:4d:5e", false, false)}
        << QStringLiteral("00-1A-2B-3C-4D-5E");
    // Between otherwise equal adapters, the name that sorts first wins: "eth0" before "wlan0".
    QTest::newRow("among equals the name decides")
        << QList<NetworkAdapter>{adapter("wlan0", "66:77:88:99:aa:bb", true, false),
                                 adapter("eth0", "00:1a:2b:3c:4d:5e", true, false)}
        << QStringLiteral("00-1A-2B-3C-4D-5E");
    QTest::newRow("only virtual ones: the one that is up")
        << QList<NetworkAdapter>{adapter("ifb0", "7e:64:de:00:e1:1e", false, true),
                                 adapter("br0", "02:00:00:00:00:07", true, true)}
        << QStringLiteral("02-00-00-00-00-07");
    // An all-zero address disqualifies even a physical card that is up, so the virtual interface
    // is chosen.
    QTest::newRow("a card without address does not count")
        << QList<NetworkAdapter>{adapter("eth0", "00:00:00:00:00:00", true, false),
                                 adapter("tun0", "02:00:00:00:00:09", true, true)}
        << QStringLiteral("02-00-00-00-00-09");
}

void MachineIdTest::adapterAddress()
{
    // The best non-loopback adapter with a six-byte address gives Id; none gives the zero address.
    QFETCH(QList<NetworkAdapter>, adapters);
    QFETCH(QString, address);
    QCOMPARE(AdapterAddressFrom(adapters), address);
}

void MachineIdTest::sameAdapterInAnyListingOrder()
{
    // Whatever order the system lists the interfaces in from boot to boot, Id stays the same.
    QList<NetworkAdapter> adapters{{false, QStringLiteral("7e:64:de:00:e1:1e"), QStringLiteral("ifb0"), false, true},
                                   {false, QStringLiteral("92:cd:bb:bd:42:62"), QStringLiteral("ifb1"), true, true},
                                   {false, QStringLiteral("02:fc:00:00:00:01"), QStringLiteral("eth0"), true, false},
                                   {false, QStringLiteral("02:fc:00:00:00:02"), QStringLiteral("eth1"), true, false},
                                   {true, QStringLiteral("00:00:00:00:00:00"), QStringLiteral("lo"), true, true}};
    // Sorting by name first lets next_permutation step through all 5! = 120 orders before it
    // returns false.
    std::sort(adapters.begin(), adapters.end(),
              [](const NetworkAdapter &a, const NetworkAdapter &b) { return a.name < b.name; });
    do {
        // eth0 wins in every order: it is physical, up, and sorts before eth1.
        QCOMPARE(AdapterAddressFrom(adapters), QStringLiteral("02-FC-00-00-00-01"));
    } while (std::next_permutation(adapters.begin(), adapters.end(), [](const NetworkAdapter &a, const NetworkAdapter &b) {
        return a.name < b.name;
    }));
}

void MachineIdTest::virtualAdapters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isVirtual");
    QTest::newRow("network card") << QStringLiteral("eth0") << false;
    QTest::newRow("intermediate functional block") << QStringLiteral("ifb0") << true;
    QTest::newRow("loopback") << QStringLiteral("lo") << true;
    QTest::newRow("unknown to the tree") << QStringLiteral("wlan9") << false;
    QTest::newRow("no name") << QString() << false;
}

void MachineIdTest::virtualAdapters()
{
    // An interface counts as virtual where the system's device tree files it under devices/virtual.
    QFETCH(QString, name);
    QFETCH(bool, isVirtual);
    // The temporary root mimics the device tree: class/net holds one symlink per interface, each
    // pointing into devices.
    QTemporaryDir sys;
    QVERIFY(sys.isValid());
    QDir root(sys.path());
    QVERIFY(root.mkpath(QStringLiteral("class/net")));
    const QStringList devices{QStringLiteral("devices/pci0000:00/0000:00:03.0/virtio2/net/eth0"),
                              QStringLiteral("devices/virtual/net/ifb0"), QStringLiteral("devices/virtual/net/lo")};
    for (const QString &device : devices) {
        QVERIFY(root.mkpath(device));
        // The link is named after the last path section. For example, "devices/virtual/net/ifb0"
        // gives class/net/ifb0 with the relative target "../../devices/virtual/net/ifb0".
        const QString link = root.filePath(QStringLiteral("class/net/") + device.section(QLatin1Char('/'), -1));
        QVERIFY(QFile::link(QStringLiteral("../../") + device, link));
    }
    // Names with no link in class/net, such as wlan9 or an empty name, count as not virtual.
    QCOMPARE(IsVirtualAdapter(root.filePath(QStringLiteral("class/net")), name), isVirtual);
}

void MachineIdTest::computerName_data()
{
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<QString>("name");
    QTest::newRow("short") << QStringLiteral("fuxbox") << QStringLiteral("fuxbox");
    // 15 characters is the limit and is kept whole. 16 characters give an empty name rather than a
    // shortened one.
    QTest::newRow("15 characters") << QStringLiteral("abcdefghijklmno") << QStringLiteral("abcdefghijklmno");
    QTest::newRow("16 characters") << QStringLiteral("abcdefghijklmnop") << QString();
    // "box.example.org" is exactly 15 characters, so it is kept with its dots.
    QTest::newRow("long domain name") << QStringLiteral("box.example.org") << QStringLiteral("box.example.org");
    // Everything from the first NUL on is dropped.
    QTest::newRow("text before NUL") << withNul(QStringLiteral("pc"), QStringLiteral("rest")) << QStringLiteral("pc");
    QTest::newRow("empty") << QString() << QString();
}

void MachineIdTest::computerName()
{
    // Id0 is the host name up to 15 characters, empty when longer.
    QFETCH(QString, hostName);
    QFETCH(QString, name);
    QCOMPARE(ComputerNameFrom(hostName), name);
}

void MachineIdTest::thisMachine()
{
    // On this machine the three parts have the forms the data server expects.
    static const QRegularExpression addressForm(QStringLiteral("^([0-9A-F]{2}-){5}[0-9A-F]{2}$"));
    // The live address must be six two-digit upper-case hex bytes joined by dashes.
    QVERIFY2(addressForm.match(GetAdapterAddress()).hasMatch(), qPrintable(GetAdapterAddress()));
    // A network card that is up is taken before any virtual interface.
    const QList<NetworkAdapter> adapters = MachineAdapters();
    // The live getter must agree with the selection function applied to the live adapter list.
    QCOMPARE(GetAdapterAddress(), AdapterAddressFrom(adapters));
    for (const NetworkAdapter &adapter : adapters) {
        // Looks for the live adapter whose colon-separated address matches the chosen one,
        // comparing regardless of case.
        if (adapter.hardwareAddress.compare(GetAdapterAddress().replace(QLatin1Char('-'), QLatin1Char(':')),
                                            Qt::CaseInsensitive) != 0)
            continue;
        // Checks whether any physical, non-loopback card is up with a usable address. A
        // one-element list passed to AdapterAddressFrom tests that the address is usable.
        const bool cardUp = std::any_of(adapters.begin(), adapters.end(), [](const NetworkAdapter &other) {
            return !other.loopback && !other.isVirtual && other.up && AdapterAddressFrom({other}) != QStringLiteral("00-00-00-00-00-00");
        });
        if (cardUp)
            QVERIFY2(!adapter.isVirtual && adapter.up, qPrintable(adapter.name));
    }
    const QString name = GetComputerNameText();
    QVERIFY(name.size() <= 15);
    // The name is the system host name when that has at most 15 characters, and empty otherwise.
    QCOMPARE(name, QSysInfo::machineHostName().size() <= 15 ? QSysInfo::machineHostName() : QString());
    // On the running system the code is 18, the same value the table gives for version 6, kind 3
    // and an unknown kind.
    QCOMPARE(int(GetOsCode()), 18);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(MachineIdTest)
#include "tst_machineid.moc"
