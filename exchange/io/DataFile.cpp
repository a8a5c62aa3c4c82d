#include "exchange/io/DataFile.h"

#include "core/FileTargets.h"
#include "core/FolderPaths.h"
#include "core/Standings.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/OwnResultsStore.h"
#include "data/io/SeasonCache.h"
#include "data/Windows1252.h"
#include "core/Session.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>

namespace fux {

namespace {

const QString ExportedText = QStringLiteral("Die Daten wurden erfolgreich exportiert.");
const QString TargetMissingText =
    QStringLiteral("Der Zielpfad konnte nicht gefunden werden. Bitte überprüfen Sie Ihre Eingabe.");
const QString WriteFailedText = QStringLiteral(
    "Die Datei konnte nicht geschrieben werden. Bitte überprüfen Sie die Zugriffsrechte und den freien Speicherplatz.");
const QString BadFormatText = QStringLiteral(
    "Importdatei konnte nicht geladen werden. Die Datei hat ein falsches Format oder ist fehlerhaft.");
const QString ReadFailedText = QStringLiteral(
    "Importdatei konnte nicht gelesen werden. Bitte überprüfen Sie den Dateinamen und die Zugriffsrechte.");
const QString ImportedText = QStringLiteral("Daten wurden erfolgreich importiert.");
const QString StoreRefusedText = QStringLiteral(
    "Die importierten Daten konnten nicht gespeichert werden; es wurde nichts geändert. Bitte überprüfen Sie die "
    "Zugriffsrechte und den freien Speicherplatz für die gespeicherten Einstellungen.");
const QString StoreUnreadableText = QStringLiteral(
    "Die gespeicherten Einstellungen können nicht gelesen werden; es wurde nichts exportiert.");
const QString SpecialTargetText = QStringLiteral(
    "Das Ziel ist keine gewöhnliche Datei und wird nicht überschrieben. Bitte wählen Sie einen anderen Dateinamen.");

struct SettingsField
{
    SettingsSection section;
    const QString &key;
    const char *exportDefault;
};

// Fields 7..13 in file order.
const SettingsField SettingsFields[] = {
    {SettingsSection::Start, KeyAutoDownload, "0"}, {SettingsSection::Start, KeyAutoUpdate, "0"},
    {SettingsSection::Proxy, KeyProxyEnabled, "0"}, {SettingsSection::Proxy, KeyProxyAddress, ""},
    {SettingsSection::Proxy, KeyProxyPort, "0"},    {SettingsSection::Proxy, KeyProxyUser, ""},
    {SettingsSection::Proxy, KeyProxyPassword, ""},
};
constexpr int PortField = 10; // 0-based index of the proxy port
constexpr int ProxyAddressField = 9;
constexpr int ProxyUserField = 11;
// A host name, port or user name is never longer; anything longer or with a
// control character (a line break would end an HTTP header) is no setting.
constexpr qsizetype MaxProxyTextLength = 255;

bool isProxyText(const QString &field)
{
    if (field.size() > MaxProxyTextLength)
        return false;
    return std::none_of(field.begin(), field.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool isFlagField(const QString &field)
{
    return field.isEmpty() || field == QLatin1String("0") || field == QLatin1String("1");
}

bool isPortField(const QString &field)
{
    if (field.isEmpty())
        return true;
    bool ok = false;
    field.toLongLong(&ok);
    return ok;
}

// Empty, or "dd.mm.yy hh:mm" with each piece of at most two digits (a short
// kick-off gives shorter pieces).
bool isKickOffForm(QStringView text)
{
    if (text.isEmpty())
        return true;
    static constexpr char16_t Separators[] = {u'.', u'.', u' ', u':'};
    qsizetype at = 0;
    for (int piece = 0; piece < 5; ++piece) {
        int digits = 0;
        while (at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9' && digits < 2) {
            ++at;
            ++digits;
        }
        if (piece == 4)
            return at == text.size();
        if (at >= text.size() || text.at(at) != QChar(Separators[piece]))
            return false;
        ++at;
    }
    return false;
}

// A cache text that went through the program holds club names of its league,
// kick-off texts of the form "dd.mm.yy hh:mm" (or their empty pieces) and
// results only where both goals are known. Anything else is a damaged file.
bool isPlausibleSeason(const SeasonData &season, LeagueId league)
{
    QSet<QString> names{QString()};
    for (int club = 0; club < ClubSlots; ++club)
        names.insert(ClubName(league, club));
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &m = season(slot, league, day);
            if (!names.contains(m.Home) || !names.contains(m.Away) || !isKickOffForm(m.KickOff))
                return false;
            if (m.HomeGoals < -1 || m.AwayGoals < -1 || (m.Played && (m.HomeGoals < 0 || m.AwayGoals < 0)))
                return false;
        }
    }
    return true;
}

} // namespace

QString BuildDataFields(const SettingsStore &store)
{
    QStringList fields;
    for (int league = 0; league < LeagueCount; ++league)
        fields.append(store.ReadSetting(SettingsSection::Data, seasonCacheKey(league)));
    return fields.join(DataFileSeparator);
}

QString BuildSettingsFields(const SettingsStore &store)
{
    QStringList fields;
    for (const SettingsField &field : SettingsFields) {
        QString value = store.ReadSetting(field.section, field.key, QString::fromLatin1(field.exportDefault));
        if (value.isEmpty() && field.key == KeyProxyPort)
            value = QStringLiteral("0");
        fields.append(value);
    }
    return fields.join(DataFileSeparator);
}

QByteArray BuildDataFileContent(const SettingsStore &store)
{
    return toWindows1252(BuildDataFields(store) + DataFileSeparator + BuildSettingsFields(store));
}

std::optional<QStringList> ReadDataFileFields(const QByteArray &bytes)
{
    const QStringList fields = fromWindows1252(bytes).split(DataFileSeparator);
    if (fields.size() != DataFileFieldCount)
        return std::nullopt;
    for (int league = 0; league < LeagueCount; ++league) {
        const QString &field = fields.at(league);
        if (field.isEmpty())
            continue;
        const std::optional<SeasonData> season = ParseCacheText(ScrambleText(field), league);
        if (!season || !isPlausibleSeason(*season, league))
            return std::nullopt;
    }
    for (int i = LeagueCount; i < LeagueCount + 3; ++i) {
        if (!isFlagField(fields.at(i)))
            return std::nullopt;
    }
    if (!isPortField(fields.at(PortField)))
        return std::nullopt;
    for (const int i : {ProxyAddressField, PortField, ProxyUserField}) {
        if (!isProxyText(fields.at(i)))
            return std::nullopt;
    }
    return fields;
}

QString DirectoryPart(const QString &path)
{
    const qsizetype last = LastFolderSeparator(path);
    if (last >= 0)
        return path.left(last + 1);
    return path.size() < 3 ? path + NativeFolderSeparator() : path;
}

bool IsWritableDirectory(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    QString base = dir;
    if (!IsFolderSeparator(base.back()))
        base += QLatin1Char('/');
    if (!QFileInfo(base).isDir())
        return false;
    QTemporaryFile probe(base + QStringLiteral("fux-probe-XXXXXX.tmp"));
    return probe.open(); // removed again when probe goes out of scope
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool ExportDataFile(SettingsStore &store, Prompts &prompts, const QString &path)
{
    const QByteArray content = BuildDataFileContent(store);
    // Defaults in place of values the store could not give are no export.
    if (store.isUnreadable()) {
        prompts.message(StoreUnreadableText, MessageIcon::Exclamation);
        return false;
    }
    if (!IsWritableDirectory(DirectoryPart(path))) {
        prompts.message(TargetMissingText, MessageIcon::Exclamation);
        return false;
    }
    // A device, pipe or folder of that name would be replaced by a regular
    // file; a symbolic link to a regular file is written through.
    switch (WriteFileWhole(path, content)) {
    case FileWriteResult::Written:
        prompts.message(ExportedText, MessageIcon::Information);
        return true;
    case FileWriteResult::SpecialTarget:
        prompts.message(SpecialTargetText, MessageIcon::Exclamation);
        return false;
    case FileWriteResult::Failed:
        prompts.message(WriteFailedText, MessageIcon::Exclamation);
        return false;
    }
    return false;
}

bool ImportDataFile(SettingsStore &store, Prompts &prompts, DataServerClient &client, Session &session,
                    StatusProgress &status, const QString &path, const std::function<void()> &updateData)
{
    // Only a regular file: a device or a pipe would be read without end, or
    // block the open itself.
    if (!QFileInfo(path).isFile()) {
        prompts.message(ReadFailedText, MessageIcon::Exclamation);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompts.message(ReadFailedText, MessageIcon::Exclamation);
        return false;
    }
    // Whatever the file claims, never more than one byte past the limit.
    const QByteArray bytes = file.read(MaxDataFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        prompts.message(ReadFailedText, MessageIcon::Exclamation);
        return false;
    }
    if (bytes.size() > MaxDataFileBytes) {
        prompts.message(BadFormatText, MessageIcon::Exclamation);
        return false;
    }
    const std::optional<QStringList> fields = ReadDataFileFields(bytes);
    if (!fields) {
        prompts.message(BadFormatText, MessageIcon::Exclamation);
        return false;
    }

    // One transaction: the store holds the whole file or nothing of it. The
    // imported data replace every league, so nothing typed over the old data
    // stays own.
    QList<SettingsValue> values;
    for (int league = 0; league < LeagueCount; ++league) {
        values.append({SettingsSection::Data, seasonCacheKey(league), fields->at(league)});
        values.append({SettingsSection::Own, ownResultsKey(league), EncodeOwnResults({})});
    }
    for (int i = 0; i < int(std::size(SettingsFields)); ++i)
        values.append({SettingsFields[i].section, SettingsFields[i].key, fields->at(LeagueCount + i)});
    if (!store.WriteSettings(values)) {
        prompts.message(StoreRefusedText, MessageIcon::Exclamation);
        return false;
    }

    // The options first, so that a league that has to be downloaded already
    // goes through the imported proxy.
    session.settings().AutoDownload = fields->at(6) == QLatin1String("1");
    session.settings().AutoUpdateCheck = fields->at(7) == QLatin1String("1");
    session.settings().ProxyEnabled = fields->at(8) == QLatin1String("1");
    session.settings().ProxyAddress = fields->at(9);
    bool portOk = false;
    const int port = fields->at(PortField).toInt(&portOk);
    if (portOk && port >= 0 && port <= 65535)
        session.settings().ProxyPort = port;
    session.settings().ProxyUser = fields->at(11);
    session.settings().ProxyPassword = ScrambleText(fields->at(12));

    for (int league = 0; league < LeagueCount; ++league)
        LoadSeason(client, session, status, league, false, 0);

    if (updateData)
        updateData();
    prompts.message(ImportedText, MessageIcon::Information);
    return true;
}

} // namespace fux
