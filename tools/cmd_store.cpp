// fuxctl scramble, flip, get, set: the codecs and the settings store from the shell.
#include "data/Coding.h"
#include "settings/io/SettingsStore.h"
#include "tools/Command.h"

#include <QFile>
#include <cstdio>

namespace fuxctl {

namespace {

// Reads all of stdin as raw bytes. Returns false when stdin cannot be opened or reading stopped
// with an error.
bool readStandardInput(QByteArray &bytes)
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return false;
    bytes = input.readAll();
    return input.error() == QFileDevice::NoError;
}

// True only when every byte was written and the flush succeeded, so a closed pipe or full disk
// turns into exit code 1.
bool writeStandardOutput(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
        && std::fflush(stdout) == 0;
}

// Every byte of stdin is one Windows-1252 character, so both transforms work on the bytes.
int transformStandardInput(const QStringList &args, const char *name, void (*transform)(QByteArray &))
{
    // Exit 2 when any argument is given; input comes only through stdin.
    if (!args.isEmpty())
        return usageError(QStringLiteral("%1 erwartet keine Argumente").arg(QLatin1String(name)));
    QByteArray bytes;
    if (!readStandardInput(bytes))
        return usageError(QStringLiteral("Standardeingabe nicht lesbar"));
    // The transform changes the bytes in place before the whole buffer is written back.
    transform(bytes);
    return writeStandardOutput(bytes) ? 0 : 1;
}

int runScramble(const QStringList &args)
{
    return transformStandardInput(args, "scramble", [](QByteArray &bytes) { fux::XorBytes(bytes, fux::ScrambleKey); });
}

int runFlip(const QStringList &args)
{
    return transformStandardInput(args, "flip", [](QByteArray &bytes) { bytes = fux::FlipHighBits(bytes); });
}

// Fills section from its name. For an unknown name it prints the accepted names and returns false,
// and callers then exit with 2.
bool sectionArgument(const QString &name, fux::SettingsSection &section)
{
    if (fux::SectionFromName(name, section))
        return true;
    usageError(QStringLiteral("unbekannter Abschnitt \"%1\" (HTML, Start, Data, Proxy, Server, Own)").arg(name));
    return false;
}

// Exit 2 on a wrong argument count or an unknown section.
int runGet(const QStringList &args)
{
    if (args.size() < 2 || args.size() > 3)
        return usageError(QStringLiteral("Aufruf: fuxctl get ABSCHNITT SCHL\u00DCSSEL [VORGABE]"));
    fux::SettingsSection section;
    if (!sectionArgument(args.at(0), section))
        return 2;
    fux::SettingsStore store;
    // args.value(2) gives an empty string when no default is given. No newline is added after the
    // value.
    printOut(store.ReadSetting(section, args.at(1), args.value(2)));
    printStoreNotice(store);
    // Exit 1 when the store could not be read, even though a value was still printed.
    return store.isUnreadable() ? 1 : 0;
}

// Exit 2 on a usage error, 1 when the store refuses the write.
int runSet(const QStringList &args)
{
    if (args.size() != 3)
        return usageError(QStringLiteral("Aufruf: fuxctl set ABSCHNITT SCHL\u00DCSSEL WERT|-"));
    fux::SettingsSection section;
    if (!sectionArgument(args.at(0), section))
        return 2;
    QString value = args.at(2);
    // A value of "-" reads the value from stdin as UTF-8, which allows values that contain
    // newlines. A literal "-" can therefore only be stored by piping it in.
    if (value == QLatin1String("-")) {
        QByteArray bytes;
        if (!readStandardInput(bytes))
            return usageError(QStringLiteral("Standardeingabe nicht lesbar"));
        value = QString::fromUtf8(bytes);
    }
    fux::SettingsStore store;
    const bool stored = store.WriteSetting(section, args.at(1), value);
    // Any notice from the store is printed whether or not the write succeeded.
    printStoreNotice(store);
    if (!stored) {
        printErr(QStringLiteral("fuxctl: Einstellung konnte nicht gespeichert werden (%1)").arg(store.path()));
        return 1;
    }
    return 0;
}

} // namespace

FUXCTL_COMMAND(scramble, "scramble  < EINGABE > AUSGABE", runScramble);
FUXCTL_COMMAND(flip, "flip  < EINGABE > AUSGABE", runFlip);
FUXCTL_COMMAND(get, "get ABSCHNITT SCHL\u00DCSSEL [VORGABE]", runGet);
FUXCTL_COMMAND(set, "set ABSCHNITT SCHL\u00DCSSEL WERT|-", runSet);

} // namespace fuxctl
