#include "ui/main/frmMain.h"

#include "paint/Colours.h"
#include "core/AppInfo.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/WidgetLinkLabel.h"
#include "ui/components/ctrStatusProgressBar.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextEdit>
#include <QTimer>

namespace fux::ui {

namespace {

// Table columns, in twips.
constexpr int TableLeft = 120;
constexpr int TableWidth = 6600;
constexpr int RowHeight = 285;
constexpr int HeaderTop = 570;
constexpr int HeaderHeight = 240;

// The right-hand column of the window and of the matchday menu panel.
constexpr int ColumnLeft = 6840;
constexpr int ColumnWidth = 1815;
constexpr int ButtonHeight = 315;
constexpr int TallButtonHeight = 495;

constexpr int PanelHeight = 3350;
constexpr int HideStripTop = 8400;
constexpr int HideStripHeight = 600;
constexpr int MatchLinesTop = 420;

const QColor MenuGrey = ColourFromNumber(0xE0E0E0);
const QColor MenuOrange = ColourFromNumber(0x80C0FF);

struct Column
{
    int left;
    int width;
    Qt::Alignment align;
};

const Column RankColumn{330, 255, Qt::AlignRight | Qt::AlignVCenter};
const Column TeamColumn{960, 2640, Qt::AlignLeft | Qt::AlignVCenter};
const Column DaysColumn{3600, 420, Qt::AlignCenter};
const Column WonColumn{4020, 360, Qt::AlignCenter};
const Column DrawColumn{4380, 360, Qt::AlignCenter};
const Column LostColumn{4740, 360, Qt::AlignCenter};
const Column GoalPlusColumn{5100, 345, Qt::AlignRight | Qt::AlignVCenter};
const Column ColonColumn{5445, 90, Qt::AlignCenter};
const Column GoalMinusColumn{5535, 345, Qt::AlignLeft | Qt::AlignVCenter};
const Column DiffColumn{5880, 420, Qt::AlignCenter};
const Column PointsColumn{6300, 405, Qt::AlignCenter};

// A push button whose caption wraps onto a second line when it is too long
// for the button, as the column's two-line buttons need.
class WrappingButton final : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        const QRect area = rect().adjusted(3, 1, -3, -1);
        // A one-line button whose caption is too wide takes the narrow cut of the font.
        if (QFontMetrics(font()).horizontalAdvance(text()) > area.width()
            && area.height() < 2 * QFontMetrics(font()).lineSpacing()) {
            QFont narrow = font();
            narrow.setFamily(QStringLiteral("Liberation Sans Narrow"));
            painter.setFont(narrow);
        }
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString indexedName(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

QPixmap openDayIcon(bool open)
{
    // A small triangle: pointing up to open the menu, down to close it.
    QPixmap picture(16, 15);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(0, 64, 128));
    const QPolygonF up({QPointF(2, 12), QPointF(14, 12), QPointF(8, 3)});
    const QPolygonF down({QPointF(2, 3), QPointF(14, 3), QPointF(8, 12)});
    painter.drawPolygon(open ? down : up);
    return picture;
}

} // namespace

QLabel *frmMain::addLabel(QWidget *parent, const QString &name, const QString &text, int left,
                          int top, int width, int height)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, left, top, width, height);
    return label;
}

QPushButton *frmMain::addButton(QWidget *parent, const QString &name, const QString &caption,
                                const QString &toolTip, int left, int top, int width, int height)
{
    auto *button = new WrappingButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    placeTwips(button, left, top, width, height);
    return button;
}

void frmMain::trackMouse(QWidget *widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void frmMain::createHeader()
{
    m_lblNewsLine = addLabel(this, QStringLiteral("lblNewsLine"), Tagline, TableLeft, 120, 5400, 255);
    m_lblNewsLine->setTextFormat(Qt::PlainText);
    QFont bold = m_lblNewsLine->font();
    bold.setBold(true);
    m_lblNewsLine->setFont(bold);

    auto *link = new WidgetLinkLabel(this);
    link->setObjectName(QStringLiteral("lblInfoURL"));
    link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    link->setOnClick([this] { lblInfoURL_Click(); });
    placeTwips(link, 5640, 120, 3015, 255);
    m_lblInfoURL = link;
}

void frmMain::createTable()
{
    struct Header
    {
        const char *caption;
        const char *toolTip;
        Column column;
    };
    const Header headers[] = {
        {" PLATZ", nullptr, {TableLeft, 690, Qt::AlignLeft | Qt::AlignVCenter}},
        {"MANNSCHAFT", nullptr, TeamColumn},
        {"SP", "Spiele", DaysColumn},
        {"S", "Siege", WonColumn},
        {"U", "Unentschieden", DrawColumn},
        {"N", "Niederlagen", LostColumn},
        {"TORE", nullptr, {GoalPlusColumn.left, 780, Qt::AlignCenter}},
        {"DIFF", "Tordifferenz", DiffColumn},
        {"PKT", "Punkte", PointsColumn},
    };
    QFont headerFont = font();
    headerFont.setBold(true);
    for (int i = 0; i < int(std::size(headers)); ++i) {
        const Header &h = headers[i];
        QLabel *label = addLabel(this, indexedName("Label6", i), QString::fromUtf8(h.caption),
                                 h.column.left, HeaderTop, h.column.width, HeaderHeight);
        label->setAlignment(h.column.align);
        label->setFont(headerFont);
        if (h.toolTip)
            label->setToolTip(QString::fromUtf8(h.toolTip));
        m_Label6[i] = label;
    }

    QFont pointsFont = font();
    pointsFont.setBold(true);
    for (int r = 0; r < RowCount; ++r) {
        TableRow &row = m_rows[r];
        const int top = rowTopTwips(r);
        row.lineBack = addLabel(this, indexedName("lblLineBack", r), QString(), TableLeft, top,
                                TableWidth, RowHeight);
        row.lineBack->setAutoFillBackground(true);
        auto cell = [&](const char *name, const Column &column, const QString &text = {}) {
            QLabel *label = addLabel(this, indexedName(name, r), text, column.left, top,
                                     column.width, RowHeight);
            label->setAlignment(column.align);
            label->setTextFormat(Qt::PlainText);
            return label;
        };
        row.rank = cell("lblTRank", RankColumn);
        row.team = cell("lblTeam", TeamColumn);
        row.days = cell("lblTDays", DaysColumn);
        row.won = cell("lblTWon", WonColumn);
        row.draw = cell("lblTDraw", DrawColumn);
        row.lost = cell("lblTLost", LostColumn);
        row.goalPlus = cell("lblTGoalPlus", GoalPlusColumn);
        row.colon = cell("Label14", ColonColumn, QStringLiteral(":"));
        row.goalMinus = cell("lblTGoalMinus", GoalMinusColumn);
        row.goalDiff = cell("lblTGoalDiff", DiffColumn);
        row.points = cell("lblTPoints", PointsColumn);
        row.points->setFont(pointsFont);
        row.diff = addLabel(this, indexedName("imgDiff", r), QString(), 165, top + 68, 150, 150);
        for (QLabel *label : row.hoverControls())
            trackMouse(label);
    }

    for (int i = 0; i < int(m_Image4.size()); ++i) {
        m_Image4[i] = addLabel(this, indexedName("Image4", i), QString(), 0, 0, 150, 150);
        m_Image4[i]->hide();
    }
    paintRankChangePictures();

    for (int i = 0; i < int(m_imgTeam.size()); ++i) {
        m_imgTeam[i] = addLabel(this, indexedName("imgTeam", i), QString(), 600, rowTopTwips(0),
                                RowHeight, RowHeight);
        m_imgTeam[i]->setAlignment(Qt::AlignCenter);
        m_imgTeam[i]->hide();
    }

    m_lblMinusPoints = addLabel(this, QStringLiteral("lblMinusPoints"), QStringLiteral("*"),
                                PointsColumn.left + PointsColumn.width, rowTopTwips(0), 120, RowHeight);
    m_lblMinusPoints->setToolTip(QStringLiteral("%1 Punkte Abzug").arg(DeductionPoints));
    QPalette red = m_lblMinusPoints->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_lblMinusPoints->setPalette(red);
    m_lblMinusPoints->setFont(pointsFont);
    m_lblMinusPoints->hide();

    m_Shape1 = new QFrame(this);
    m_Shape1->setObjectName(QStringLiteral("Shape1"));
    m_Shape1->setFrameShape(QFrame::Box);
    m_Shape1->setLineWidth(1);
    m_Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeTwips(m_Shape1, TableLeft, rowTopTwips(0), TableWidth, RowHeight);
}

void frmMain::createCommandColumn()
{
    int top = 480;
    auto next = [&top](int height) {
        const int at = top;
        top += height + 45;
        return at;
    };
    m_cmdInfo = addButton(this, QStringLiteral("cmdInfo"), QStringLiteral("Info"),
                          QStringLiteral("Info über FUX"), ColumnLeft, next(ButtonHeight), ColumnWidth,
                          ButtonHeight);
    m_cmdReportBug = addButton(this, QStringLiteral("cmdReportBug"), QStringLiteral("Fehler melden..."),
                               QStringLiteral("Fehler zum Programm melden"), ColumnLeft,
                               next(ButtonHeight), ColumnWidth, ButtonHeight);
    m_cmdPreferences = addButton(this, QStringLiteral("cmdPreferences"),
                                 QStringLiteral("Einstellungen..."),
                                 QStringLiteral("Einstellungen zum Programm"), ColumnLeft,
                                 next(ButtonHeight), ColumnWidth, ButtonHeight);
    m_cmdExport = addButton(this, QStringLiteral("cmdExport"), QStringLiteral("Daten im-/exportieren..."),
                            QStringLiteral("Daten und Einstellungen von Datei importieren bzw. in Datei exportieren"),
                            ColumnLeft, next(ButtonHeight), ColumnWidth, ButtonHeight);
    m_cmdUpdateProgram = addButton(this, QStringLiteral("cmdUpdateProgram"),
                                   QStringLiteral("Update suchen..."),
                                   QStringLiteral("Neue Updates des Programms suchen"), ColumnLeft,
                                   next(ButtonHeight), ColumnWidth, ButtonHeight);
    m_cmdHTMLExport = addButton(this, QStringLiteral("cmdHTMLExport"), QStringLiteral("HTML-Export..."),
                                QStringLiteral("Export von Tabelle und Spieltag für HTML-Seiten"),
                                ColumnLeft, next(ButtonHeight), ColumnWidth, ButtonHeight);

    top += 180;
    m_cmbLiga[1] = new QComboBox(this);
    m_cmbLiga[1]->setObjectName(indexedName("cmbLiga", 1));
    placeTwips(m_cmbLiga[1], ColumnLeft, next(ButtonHeight), ColumnWidth, ButtonHeight);
    m_cmbDays[1] = new QComboBox(this);
    m_cmbDays[1]->setObjectName(indexedName("cmbDays", 1));
    m_cmbDays[1]->setMaxVisibleItems(20);
    placeTwips(m_cmbDays[1], ColumnLeft, next(ButtonHeight), ColumnWidth, ButtonHeight);

    top += 90;
    m_cmdShowCurTable = addButton(this, QStringLiteral("cmdShowCurTable"),
                                  QStringLiteral("Aktuelle Tabelle"),
                                  QStringLiteral("Tabelle zu aktuellem Spieltag anzeigen"), ColumnLeft,
                                  next(ButtonHeight), ColumnWidth, ButtonHeight);
    m_cmdDownloadDays[0] = addButton(this, indexedName("cmdDownloadDays", 0),
                                     QStringLiteral("Aktuellste Daten aus dem Internet laden"),
                                     QStringLiteral("Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"),
                                     ColumnLeft, next(TallButtonHeight), ColumnWidth, TallButtonHeight);
    m_cmdPrintTable = addButton(this, QStringLiteral("cmdPrintTable"), QStringLiteral("Tabelle drucken..."),
                                QStringLiteral("Aktuelle Tabelle drucken lassen"), ColumnLeft,
                                next(ButtonHeight), ColumnWidth, ButtonHeight);
    m_cmdStatistics = addButton(this, QStringLiteral("cmdStatistics"), QStringLiteral("Statistiken..."),
                                QStringLiteral("Statistiken zu Spieltag und Mannschaften aufrufen"),
                                ColumnLeft, next(ButtonHeight), ColumnWidth, ButtonHeight);

    QFont bold = font();
    bold.setBold(true);
    m_lblCurDay = addLabel(this, QStringLiteral("lblCurDay"), QString(), ColumnLeft, top + 180,
                           ColumnWidth, 255);
    m_lblCurDay->setToolTip(QStringLiteral("Spieltag der Tabelle"));
    m_lblCurDay->setFont(bold);

    QFont large = font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.6);
    m_lblSaison = addLabel(this, QStringLiteral("lblSaison"), QString(), ColumnLeft, rowTopTwips(18),
                           ColumnWidth, 645);
    m_lblSaison->setAlignment(Qt::AlignCenter);
    m_lblSaison->setFont(large);

    m_lblWait = addLabel(this, QStringLiteral("lblWait"), QString(), 1560, 3480, 3720, 735);
    m_lblWait->setAlignment(Qt::AlignCenter);
    m_lblWait->setFrameShape(QFrame::Box);
    m_lblWait->setFont(bold);
    setBackground(m_lblWait, QColor(255, 255, 225));
    m_lblWait->hide();
}

void frmMain::createDayMenu()
{
    m_picDays = new QWidget(this);
    m_picDays->setObjectName(QStringLiteral("picDays"));
    placeTwips(m_picDays, 0, DayMenuClosedTop, InnerWidth, PanelHeight);
    setBackground(m_picDays, palette().color(QPalette::Window));

    m_lblDayMenu = addLabel(m_picDays, QStringLiteral("lblDayMenu"),
                            QStringLiteral("   Spieltag-Menü >>"), 0, 0, InnerWidth, 255);
    m_lblDayMenu->setToolTip(QStringLiteral("Hier klicken, um das Spieltag-Menü zu öffnen"));
    QFont bold = font();
    bold.setBold(true);
    m_lblDayMenu->setFont(bold);
    m_lblDayMenu->setCursor(Qt::PointingHandCursor);
    trackMouse(m_lblDayMenu);
    paintDayMenuLabel(false);

    for (int i = 0; i < 2; ++i) {
        QLabel *icon = addLabel(m_picDays, indexedName("imgOpenDay", i), QString(), 8370, 15, 240, 225);
        icon->setPixmap(openDayIcon(i == 1));
        icon->setToolTip(i == 0 ? QStringLiteral("Hier klicken, um das Spieltag-Menü zu öffnen")
                                : QStringLiteral("Hier klicken, um das Spieltag-Menü zu schließen"));
        icon->setCursor(Qt::PointingHandCursor);
        trackMouse(icon);
        m_imgOpenDay[i] = icon;
    }
    m_imgOpenDay[1]->hide();

    m_fraDays = new QFrame(m_picDays);
    m_fraDays->setObjectName(QStringLiteral("fraDays"));
    placeTwips(m_fraDays, TableLeft, 330, TableWidth, 2640);
    auto *border = new QFrame(m_fraDays);
    border->setFrameShape(QFrame::StyledPanel);
    border->setFrameShadow(QFrame::Sunken);
    placeTwips(border, 0, 150, TableWidth, 2490);

    m_cmbDays[0] = new QComboBox(m_fraDays);
    m_cmbDays[0]->setObjectName(indexedName("cmbDays", 0));
    m_cmbDays[0]->setMaxVisibleItems(20);
    placeTwips(m_cmbDays[0], 120, 0, 3720, ButtonHeight);
    m_cmbLiga[0] = new QComboBox(m_fraDays);
    m_cmbLiga[0]->setObjectName(indexedName("cmbLiga", 0));
    placeTwips(m_cmbLiga[0], 3960, 0, 2520, ButtonHeight);

    m_txtDays = new QTextEdit(m_fraDays);
    m_txtDays->setObjectName(QStringLiteral("txtDays"));
    m_txtDays->setReadOnly(true);
    m_txtDays->setFrameShape(QFrame::NoFrame);
    m_txtDays->setLineWrapMode(QTextEdit::NoWrap);
    m_txtDays->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtDays->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtDays->document()->setDocumentMargin(0);
    m_txtDays->setTabStopDistance(twips(1200));
    m_txtDays->viewport()->setAutoFillBackground(false);
    m_txtDays->setAutoFillBackground(false);
    m_txtDays->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    placeTwips(m_txtDays, 120, MatchLinesTop, 5580, 10 * MatchLinePitch);

    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPixelSize(twips(MatchLinePitch) - 3);
    for (int m = 0; m < 10; ++m) {
        const int top = MatchLinesTop + m * MatchLinePitch;
        for (int side = 0; side < 2; ++side) {
            const int index = 2 * m + side;
            auto *box = new QLineEdit(m_fraDays);
            box->setObjectName(indexedName("txtResults", index));
            box->setMaxLength(2);
            box->setFrame(false);
            box->setFont(courier);
            box->setAlignment(Qt::AlignCenter);
            box->setTextMargins(0, 0, 0, 0);
            placeTwips(box, side == 0 ? 5790 : 6180, top, 285, MatchLinePitch - 15);
            box->installEventFilter(this);
            connect(box, &QLineEdit::textChanged, this, [this, index] { txtResults_Change(index); });
            m_txtResults[index] = box;
            txtResults_LostFocus(index);
        }
        m_Label4[m] = addLabel(m_fraDays, indexedName("Label4", m), QStringLiteral(":"), 6075, top,
                               105, MatchLinePitch - 15);
        m_Label4[m]->setAlignment(Qt::AlignCenter);
    }

    m_cmdUpdateTable = addButton(m_picDays, QStringLiteral("cmdUpdateTable"),
                                 QStringLiteral("Änderungen übernehmen"),
                                 QStringLiteral("Aktuelle Änderungen der Ergebnisse übernehmen"),
                                 ColumnLeft, 360, ColumnWidth, TallButtonHeight);
    m_cmdDownloadDays[1] = addButton(m_picDays, indexedName("cmdDownloadDays", 1),
                                     QStringLiteral("Aktuellste Daten aus dem Internet laden"),
                                     QStringLiteral("Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"),
                                     ColumnLeft, 915, ColumnWidth, TallButtonHeight);
    m_cmdPrintDay = addButton(m_picDays, QStringLiteral("cmdPrintDay"), QStringLiteral("Spieltag drucken..."),
                              QStringLiteral("Aktuellen Spieltag drucken lassen"), ColumnLeft, 1470,
                              ColumnWidth, ButtonHeight);
    m_cmdPrintTableDay = addButton(m_picDays, QStringLiteral("cmdPrintTableDay"),
                                   QStringLiteral("Tabelle mit Spieltag drucken..."),
                                   QStringLiteral("Aktuelle Tabelle mit Spieltag drucken lassen"),
                                   ColumnLeft, 1845, ColumnWidth, TallButtonHeight);

    m_Label20 = addLabel(m_picDays, QStringLiteral("Label20"), QStringLiteral("   Schließen >>"), 0,
                         3060, InnerWidth, 255);
    m_Label20->setToolTip(QStringLiteral("Hier klicken, um das Spieltag-Menü zu schließen"));
    m_Label20->setFont(bold);
    m_Label20->setCursor(Qt::PointingHandCursor);
    m_Label20->installEventFilter(this);
    setBackground(m_Label20, MenuOrange);

    // The closed state, as the window starts.
    m_fraDays->setEnabled(false);
    m_cmbDays[0]->setEnabled(false);
    m_cmbLiga[0]->setEnabled(false);
    m_cmdUpdateTable->setEnabled(false);
    m_cmdPrintDay->setEnabled(false);
    m_cmdPrintTableDay->setEnabled(false);
    m_cmdDownloadDays[1]->setEnabled(false);

    m_tmrOpenDay = new QTimer(this);
    m_tmrOpenDay->setObjectName(QStringLiteral("tmrOpenDay"));
    m_tmrOpenDay->setInterval(1);
    m_tmrOpenDay->setTimerType(Qt::PreciseTimer);
}

void frmMain::createBottomStrip()
{
    m_picHideDay = new QWidget(this);
    m_picHideDay->setObjectName(QStringLiteral("picHideDay"));
    placeTwips(m_picHideDay, 0, HideStripTop, InnerWidth, HideStripHeight);
    setBackground(m_picHideDay, palette().color(QPalette::Window));
    trackMouse(m_picHideDay);

    m_ctrStatusProgress = new ctrStatusProgressBar(m_picHideDay);
    m_ctrStatusProgress->setObjectName(QStringLiteral("ctrStatusProgress"));
    m_ctrStatusProgress->move(0, twips(15));
    m_ctrStatusProgress->setStatusWidth(1800);
    m_ctrStatusProgress->resizeTwips(InnerWidth, 255);
}

void frmMain::setTabOrderOfControls()
{
    const QList<QWidget *> order = {
        m_cmdInfo, m_cmdReportBug, m_cmdPreferences, m_cmdExport, m_cmdUpdateProgram,
        m_cmdHTMLExport, m_cmbLiga[1], m_cmbDays[1], m_cmdShowCurTable, m_cmdDownloadDays[0],
        m_cmdPrintTable, m_cmdStatistics, m_cmbDays[0], m_cmbLiga[0]};
    QList<QWidget *> all = order;
    for (QLineEdit *box : m_txtResults)
        all.append(box);
    all << m_cmdUpdateTable << m_cmdDownloadDays[1] << m_cmdPrintDay << m_cmdPrintTableDay;
    for (int i = 1; i < all.size(); ++i)
        QWidget::setTabOrder(all[i - 1], all[i]);
    m_txtDays->setFocusPolicy(Qt::ClickFocus);
}

void frmMain::paintDayMenuLabel(bool highlighted)
{
    setBackground(m_lblDayMenu, highlighted ? MenuOrange : MenuGrey);
}

} // namespace fux::ui
