#pragma once

// Hostile variants of well-formed input for the robustness tests: cut-offs,
// random bytes, flipped bits, doubled and dropped separators and fields
// replaced by extreme values. Every run starts from a fixed seed; a failure
// names the round, whose seed alone reproduces it.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <random>

namespace fux::test {

// Rounds of a robustness loop: at most maxRounds, and none started after
// budgetMs, so every test stays within a second or two even in a sanitizer build.
class RoundBudget
{
public:
    RoundBudget(int maxRounds, qint64 budgetMs)
        : m_maxRounds(maxRounds)
        , m_budgetMs(budgetMs)
    {
        m_timer.start();
    }
    bool next()
    {
        if (m_round >= m_maxRounds || (m_round > 0 && m_timer.elapsed() >= m_budgetMs))
            return false;
        ++m_round;
        return true;
    }
    int round() const { return m_round; }

private:
    QElapsedTimer m_timer;
    int m_round = 0;
    int m_maxRounds;
    qint64 m_budgetMs;
};

// Values that break naive number handling.
inline QStringList extremeNumbers()
{
    return {QStringLiteral("0"),           QStringLiteral("-1"),          QStringLiteral("-0"),
            QStringLiteral("00"),          QStringLiteral("+5"),          QStringLiteral("10"),
            QStringLiteral("11"),          QStringLiteral("19"),          QStringLiteral("20"),
            QStringLiteral("38"),          QStringLiteral("39"),          QStringLiteral("99999"),
            QStringLiteral("32767"),       QStringLiteral("32768"),       QStringLiteral("65535"),
            QStringLiteral("65536"),       QStringLiteral("-32768"),      QStringLiteral("-32769"),
            QStringLiteral("2147483647"),  QStringLiteral("2147483648"),  QStringLiteral("-2147483649"),
            QStringLiteral("99999999999999999999999"), QStringLiteral("1e3"), QStringLiteral("0x10"),
            QStringLiteral(" 1"),          QStringLiteral("1 "),          QStringLiteral("\u0661"),
            QStringLiteral("\u00B9"),      QString()};
}

class Mutator
{
public:
    explicit Mutator(quint32 seed)
        : m_random(seed)
    {
    }

    int below(int bound) { return bound <= 0 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    bool percent(int p) { return below(100) < p; }

    // One random UTF-16 unit, mostly from the characters a season text holds.
    QChar anyChar()
    {
        static const QString usual = QStringLiteral("0123456789|;<>-. :äöüßWahrFalsch\r\n");
        switch (below(4)) {
        case 0:
            return QChar(char16_t(below(0x10000)));
        case 1:
            return QChar(char16_t(below(256)));
        default:
            return usual.at(below(int(usual.size())));
        }
    }

    QString randomText(int maxLength)
    {
        QString text;
        const int length = below(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text.append(anyChar());
        return text;
    }

    QByteArray randomBytes(int maxLength)
    {
        QByteArray bytes;
        const int length = below(maxLength + 1);
        for (int i = 0; i < length; ++i)
            bytes.append(char(below(256)));
        return bytes;
    }

    // A cut-off, flipped bits, a random piece, a long run of one character,
    // or separators doubled or dropped.
    template<typename Text>
    Text mutate(const Text &text, const QList<Text> &separators)
    {
        Text result = text;
        const int steps = 1 + below(3);
        for (int step = 0; step < steps; ++step) {
            const int at = below(int(result.size()) + 1);
            switch (below(8)) {
            case 0:
                result.truncate(at);
                break;
            case 1:
                if (at < result.size())
                    result[at] = flipped(result.at(at));
                break;
            case 2:
                result.insert(at, piece(result));
                break;
            case 3:
                result.remove(at, below(20));
                break;
            case 4:
            case 5: {
                const Text &separator = separators.at(below(int(separators.size())));
                const qsizetype found = result.indexOf(separator, at);
                if (found < 0)
                    break;
                if (percent(50))
                    result.insert(found, separator);
                else
                    result.remove(found, separator.size());
                break;
            }
            case 6:
                result.insert(at, Text(below(4000), anyUnit(result)));
                break;
            default:
                if (at < result.size())
                    result[at] = anyUnit(result);
                break;
            }
        }
        return result;
    }

    // fields of an entry split at separator, one of them replaced by an extreme value or a long text.
    QString replaceField(const QString &entry, QChar separator)
    {
        QStringList fields = entry.split(separator);
        const int which = below(int(fields.size()));
        if (percent(15))
            fields[which] = QString(1000 + below(70000), QLatin1Char('9'));
        else
            fields[which] = extremeNumbers().at(below(int(extremeNumbers().size())));
        return fields.join(separator);
    }

    std::mt19937 &engine() { return m_random; }

private:
    QChar flipped(QChar c) { return QChar(char16_t(c.unicode() ^ (1u << below(16)))); }
    char flipped(char c) { return char(c ^ char(1 << below(8))); }
    QString piece(const QString &) { return randomText(12); }
    QByteArray piece(const QByteArray &) { return randomBytes(12); }
    QChar anyUnit(const QString &) { return anyChar(); }
    char anyUnit(const QByteArray &) { return char(below(256)); }

    std::mt19937 m_random;
};

} // namespace fux::test
