// The update answers: only an http or https address with a host is opened,
// and the newest version is one line without surrounding blanks.
#include "FuzzInput.h"

#include "update/Version.h"

#include <QUrl>

using namespace fux;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer = fuzz::textOf(data, size);
    const QString opened = DownloadAddressToOpen(answer);
    if (!opened.isEmpty()) {
        fuzz::require(opened == answer.trimmed(), "an address that is not the trimmed answer");
        const QUrl url(opened, QUrl::StrictMode);
        fuzz::require(url.isValid() && !url.host().isEmpty(), "an address without host");
        fuzz::require(url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"),
                      "an address of another scheme");
    }
    const QString latest = LatestVersionFromAnswer(answer);
    fuzz::require(!latest.contains(QLatin1Char('\n')) && latest == latest.trimmed(), "a version of several lines");
    const QString crlf = LineFeedsToCrLf(answer);
    fuzz::require(crlf.count(QLatin1Char('\n')) == answer.count(QLatin1Char('\n')), "line feeds added or lost");
    return 0;
}
