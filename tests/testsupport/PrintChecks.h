#pragma once

#include "reports/PrintReport.h"
#include "testsupport/ModalDriver.h"

#include <QLineEdit>
#include <QList>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace fux::test {

// Keeps the lines it is given; fails with failWith when that is set.
class RecordingReportPrinter final : public ReportPrinter
{
public:
    bool printLines(const ReportLines &lines, QString &problem) override
    {
        printed.append(lines);
        problem = failWith;
        return failWith.isEmpty();
    }
    QList<ReportLines> printed;
    QString failWith;
};

// The text of a PDF file, pages separated by form feeds; empty when pdftotext is missing.
inline QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The non-empty lines of text, blanks runs folded.
inline QStringList simplifiedLines(const QString &text)
{
    QStringList result;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty())
            result << line.simplified();
    return result;
}

// The offscreen platform says so for every Qt file and print dialog it shows.
inline void expectOffscreenDialogNotice()
{
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
}

// Answers the next print dialog with "Print to File (PDF)" into outputFile.
inline void printNextDialogToFile(const QString &outputFile)
{
    onNextModal([outputFile](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY(dialog);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(fileName);
        fileName->setText(outputFile);
        dialog->accept();
    });
}

} // namespace fux::test
