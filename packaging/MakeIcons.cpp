// fux-make-icons: paints the program's icon, the logo on a square, for the
// hicolor icon theme. Runs at build time; the PNGs are installed, this is not.
#include "paint/ClubBadge.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "Aufruf: fux-make-icons ORDNER NAME GRÖSSE...\n");
        return 2;
    }
    const QString themeDir = args.at(1);
    const QString name = args.at(2);
    for (const QString &sizeText : args.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        const QImage icon = ok ? fux::FuxLogo(size, size) : QImage();
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(themeDir).arg(size);
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        QSaveFile file(path);
        if (icon.isNull() || !QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) || !icon.save(&file, "PNG")
            || !file.commit()) {
            std::fprintf(stderr, "fux-make-icons: %s nicht geschrieben\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
