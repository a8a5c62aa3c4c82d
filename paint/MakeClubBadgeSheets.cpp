// fux-make-badge-sheets: paints the club badge sheets the main window takes
// its badges from. Runs at build time; the sheets become resources of the
// program.
#include "paint/ClubBadgeSheet.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "Aufruf: fux-make-badge-sheets ORDNER GRÖSSE...\n");
        return 2;
    }
    const QString dir = args.at(1);
    for (const QString &sizeText : args.mid(2)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        const QByteArray pixels = ok ? fux::PaintClubBadgeSheet(size) : QByteArray();
        const QString path = dir + QStringLiteral("/%1.argb").arg(sizeText);
        QSaveFile file(path);
        if (pixels.isEmpty() || !QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly)
            || file.write(pixels) != pixels.size() || !file.commit()) {
            std::fprintf(stderr, "fux-make-badge-sheets: %s nicht geschrieben\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
