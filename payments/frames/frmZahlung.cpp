/*
 * Drives the editor for one regular payment: the values live in public fields and in the edits,
 * and a German sentence made of links is rebuilt from them. Most setters store a value, mark the
 * frame modified and call UpdateText, which refills the labels, cuts the account name to the room
 * left and ends with UpdateStatusOk. A clicked link reaches OnAnchorClick by its name and leads
 * through a menu, dialog or toggle back to a setter or to a host callback. Typing runs through
 * checkStatus instead, which m_laden blocks while code fills the payee or the initial date.
 * Nothing is stored here; delete and new requests go to the host.
 */
#include "payments/frames/frmZahlung.h"

#include "base/NumberDate.h"
#include "base/PaymentTexts.h"
#include "controls/inputs/frmPopupDatePicker.h"
#include "controls/set/uVeltrumEdit.h"
#include "data/database/uDzoDatabase.h"
#include "entities/accounts/uDzoKontoIntern.h"
#include "entities/categories/uDzoKategorie.h"
#include "payments/choosers/frmVielKontos.h"
#include "payments/lookup/frmLookupZahlungen.h"
#include "shell/global/uPXForm.h"
#include "shell/global/uShellGlobals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace px::payments {

namespace {

// The frame's private message 1066: delete (1) or new payment (2), handled after the click.
class TZahlungAktionEvent : public QEvent {
public:
    // The type number is registered on the first call and kept in the static, so event() compares
    // against the same number the posted events carry.
    static QEvent::Type Typ()
    {
        static const auto t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    explicit TZahlungAktionEvent(int argument) : QEvent(Typ()), argument(argument) {}
    int argument;
};

// The name becomes the href that linkActivated hands to OnAnchorClick. The text is escaped because
// account names pass through here: "A & B" has to become "A &amp; B" to show unchanged. Both
// values go into one arg call, so a "%1" inside an account name is not replaced again.
QString Link(const char* name, const QString& text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(name), text.toHtmlEscaped());
}

// Ordered by interval tag, with tag 1 at index 0. IntervallText and the menu loop both count on
// eight entries, so a further interval has to be added there as well.
const char* const kIntervalle[] = {"jede Woche",  "alle 2 Wochen",   "alle 3 Wochen", "jeden Monat",
                                   "alle 2 Monate", "vierteljährlich", "halbjährlich",  "jährlich"};

// Turns a label's markup into the text the user sees, so that UpdateText measures the drawn width
// without the link tags.
QString KlarText(const QString& html)
{
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

QPixmap Bild(QStyle::StandardPixmap p) { return QApplication::style()->standardIcon(p).pixmap(16, 16); }

} // namespace

// Tags outside 1 to 8 give an empty text instead of reading past the table: 4 picks index 3,
// "jeden Monat", while 0 and 9 give nothing.
QString IntervallText(int intervall)
{
    return intervall >= 1 && intervall <= 8 ? QString::fromUtf8(kIntervalle[intervall - 1]) : QString();
}

// The link names used here are a contract with OnAnchorClick: a name it does not know does nothing
// when clicked. The amount and payee edits sit between the parts, so -1, 4 and true read "Ich
// zahle jeden Monat genau", the amount, "an", the payee. Only text3 depends on kontoname, which
// lets UpdateText rebuild that part alone with a shorter name.
TZahlungsSatz BaueZahlungsSatz(int vorzeichen, int intervall, bool genau, int zahlungsArt, double endDatum, const QString& kontoname)
{
    const bool ausgabe = vorzeichen < 0;
    TZahlungsSatz s;
    s.text1 = QStringLiteral("Ich ") + Link("mVorzeichen", ausgabe ? QStringLiteral("zahle") : QStringLiteral("erhalte")) +
              QStringLiteral(" ") + Link("mIntervall", IntervallText(intervall)) + QStringLiteral(" ") +
              Link("mBetragIstGenau", genau ? QStringLiteral("genau") : QStringLiteral("ungefähr")) + QStringLiteral(" ");
    s.text2 = QStringLiteral(" ") + Link("mKeinEmpfaenger", ausgabe ? QStringLiteral("an") : QStringLiteral("von")) + QStringLiteral(" ");
    s.text3 = (ausgabe ? QStringLiteral("von dem Konto") : QStringLiteral("auf das Konto")) + QStringLiteral(" ") +
              Link("mKontoAuswahl", kontoname) + (ausgabe ? QString() : QStringLiteral(" gutgeschrieben")) + QStringLiteral(".");
    // Both wordings keep the mEndDatum link, so an end date can be entered while there is none and
    // changed or removed once there is one.
    s.text4 = endDatum > 0 ? QStringLiteral("Der Auftrag läuft bis zum ") + Link("mEndDatum", formatDate(endDatum))
                           : QStringLiteral("Das ") + Link("mEndDatum", QStringLiteral("Enddatum")) + QStringLiteral(" ist nicht bekannt.");
    // Only 3 reads as a real account movement; each other value falls into the forecast wording.
    s.text6 = QStringLiteral("Diese ") + Link("mVorzeichen", ausgabe ? QStringLiteral("Ausgabe") : QStringLiteral("Einnahme")) +
              (zahlungsArt == 3 ? QStringLiteral(" entspricht einer ") + Link("mZahlungsArt", QStringLiteral("realen Kontobewegung")) +
                                      QStringLiteral(".")
                                : QStringLiteral(" nur zu ") + Link("mZahlungsArt", QStringLiteral("Prognosezwecken")) +
                                      QStringLiteral(" verwenden."));
    return s;
}

// Tries ever shorter names through passt. A name of 20 characters is tried with 17, 15, 13, 11 and
// finally 10 characters, each with "..." added. The result is not sure to fit: at 10 characters
// the loop ends whatever passt says.
QString KuerzeKontoname(const QString& name, const std::function<bool(const QString&)>& passt)
{
    // Names of up to 10 characters come back whole even when they do not fit.
    if (passt(name) || name.size() <= 10)
        return name;
    QString kurz = name.left(name.size() - 3);
    // Never below 10 characters: the name must stay recognisable.
    if (kurz.size() < 10)
        kurz = name.left(10);
    // The last cut may take a single character: from 11 only 1 is removed, so the length stops at
    // exactly 10.
    while (!passt(kurz + QStringLiteral("...")) && kurz.size() > 10)
        kurz.chop(std::min<qsizetype>(2, kurz.size() - 10));
    return kurz + QStringLiteral("...");
}

// Creates the widgets before anything calls UpdateText, which uses the labels and the amount edit
// without checking them for null. The signals are connected before the default values are set,
// hence the m_laden guard around the date further down.
TFrameZahlung::TFrameZahlung(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameZahlung"));
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::RichText);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(l, &QLabel::linkActivated, this, &TFrameZahlung::OnAnchorClick);
        return l;
    };
    lblText1 = label("lblText1");
    lblText2 = label("lblText2");
    lblText3 = label("lblText3");
    // The account name yields to the date, never the other way round.
    lblText3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblText3->installEventFilter(this);
    lblText4 = label("lblText4");
    lblText6 = label("lblText6");
    dfBetrag = new controls::TVeltrumEdit(this);
    dfBetrag->setObjectName(QStringLiteral("dfBetrag"));
    dfBetrag->SetDataType(controls::edtCurrency);
    dfBetrag->SetDisplayFormat(QStringLiteral("0,000.00 €"));
    dfBetrag->setAlignment(Qt::AlignRight);
    dfBetrag->setMaximumWidth(110);
    dfEmpfaenger = new QLineEdit(this);
    dfEmpfaenger->setObjectName(QStringLiteral("dfEmpfaenger"));
    QAction* wahl = dfEmpfaenger->addAction(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    connect(wahl, &QAction::triggered, this, &TFrameZahlung::dfEmpfaengerButtonClick);
    lblDatum = new QLabel(QStringLiteral(" Das nächste mal am: "), this);
    dfDatum = new controls::TVeltrumPopupCalendar(this);
    dfDatum->setObjectName(QStringLiteral("dfDatum"));
    dfDatum->setMaximumWidth(110);
    dfVerwendungszweck = new QLineEdit(this);
    dfVerwendungszweck->setObjectName(QStringLiteral("dfVerwendungszweck"));
    dfVerwendungszweck->setMaxLength(kZweckZeilenLaenge);
    auto* lblKommentar = new QLabel(QStringLiteral("&Kommentar:"), this);
    lblKommentar->setBuddy(dfVerwendungszweck);
    lblKategorie = new QLabel(this);
    lblKategorie->setObjectName(QStringLiteral("lblKategorie"));
    const auto bild = [this](const char* name, QStyle::StandardPixmap p, const QString& hinweis) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setPixmap(Bild(p));
        l->setToolTip(hinweis);
        l->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the frame watches the pictures itself and turns mouse
        // releases into actions in eventFilter.
        l->installEventFilter(this);
        return l;
    };
    imgStatusOk = bild("imgStatusOk", QStyle::SP_DialogApplyButton, QStringLiteral("Diese Zahlung kann gespeichert werden"));
    imgStatusOk->setCursor(Qt::ArrowCursor);
    imgDelete = bild("imgDelete", QStyle::SP_TrashIcon, QStringLiteral("Aktuelle Zahlung löschen"));
    imgAdd = bild("imgAdd", QStyle::SP_FileDialogNewFolder, QStringLiteral("Neue Zahlung in dieser Kategorie"));
    imgVorschlag = bild("imgVorschlag", QStyle::SP_FileDialogDetailedView,
                        QStringLiteral("Zeigt eine Liste mit regelmäßigen Bewegungen auf Ihrem Konto"));

    auto* haupt = new QHBoxLayout(this);
    auto* satz = new QVBoxLayout;
    auto* z1 = new QHBoxLayout;
    z1->addWidget(lblText1);
    z1->addWidget(dfBetrag);
    z1->addWidget(lblText2);
    z1->addWidget(dfEmpfaenger, 1);
    auto* z2 = new QHBoxLayout;
    z2->addWidget(lblText3, 1);
    z2->addWidget(lblDatum);
    z2->addWidget(dfDatum);
    auto* z3 = new QHBoxLayout;
    z3->addWidget(lblText4, 1);
    z3->addWidget(lblKommentar);
    z3->addWidget(dfVerwendungszweck);
    satz->addLayout(z1);
    satz->addLayout(z2);
    satz->addLayout(z3);
    satz->addWidget(lblText6);
    haupt->addLayout(satz, 1);
    auto* seite = new QGridLayout;
    seite->addWidget(lblKategorie, 0, 0, 1, 4);
    seite->addWidget(imgStatusOk, 1, 0);
    seite->addWidget(imgDelete, 1, 1);
    seite->addWidget(imgAdd, 1, 2);
    seite->addWidget(imgVorschlag, 1, 3);
    haupt->addLayout(seite);

    connect(dfBetrag, &QLineEdit::textChanged, this, &TFrameZahlung::checkStatus);
    connect(dfVerwendungszweck, &QLineEdit::textChanged, this, &TFrameZahlung::checkStatus);
    // Text typed by the user no longer belongs to the address chosen before, so the id falls back
    // to -1. Code that writes this edit has to set m_laden first, or the id is lost.
    connect(dfEmpfaenger, &QLineEdit::textChanged, this, [this] {
        if (m_laden)
            return;
        EmpfaengerID = -1;
        checkStatus();
    });
    dfDatum->OnChange = [this](QObject*) { checkStatus(); };

    // A negative id from the lookup becomes 0, which UpdateText treats as no account and shows
    // without a name.
    if (auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern))
        KontoID = std::max(0, konten->GetStandardKontoID(false, false));
    // Today's date is a default and no input; the flag keeps checkStatus from counting it as a
    // change.
    m_laden = true;
    dfDatum->SetDate(dateFromDayNumber(todayDayNumber()));
    m_laden = false;
    shell::StyleFrame(this);
    UpdateText();
    // Cleared last, so a new frame starts unmodified whatever the steps above have set.
    IsModified = false;
}

TFrameZahlung::~TFrameZahlung() = default;

// Any value of 0 or above becomes +1. GetBetrag multiplies by this field, so it has to stay -1 or
// +1. Like the setters below, this marks the frame modified even when the value is the same; a
// host that loads values through them has to clear IsModified afterwards if it wants to see only
// later changes.
void TFrameZahlung::SetVorzeichen(int v)
{
    Vorzeichen = v < 0 ? -1 : 1;
    IsModified = true;
    UpdateText();
}

// The value is stored unchecked; outside 1 to 8 the sentence shows an empty interval.
void TFrameZahlung::SetIntervall(int v)
{
    Intervall = v;
    IsModified = true;
    UpdateText();
}

void TFrameZahlung::SetZahlungsArt(int v)
{
    ZahlungsArt = v;
    IsModified = true;
    UpdateText();
}

void TFrameZahlung::SetBetragIstGenau(bool v)
{
    BetragIstGenau = v;
    IsModified = true;
    UpdateText();
}

// Takes a day number; 0 or less means no end and also lifts the date condition in UpdateStatusOk.
void TFrameZahlung::SetEndDatum(double d)
{
    EndDatum = d;
    IsModified = true;
    UpdateText();
}

void TFrameZahlung::SetKontoID(int id)
{
    KontoID = id;
    IsModified = true;
    UpdateText();
}

// The label shows the category's path, and is emptied for an id of 0 or less or when the global
// category object is not there.
void TFrameZahlung::SetKategorieID(int id)
{
    KategorieID = id;
    auto* k = GlobalDzoAs<TDzoKategorie>(GlobalDzo::Kategorie);
    lblKategorie->setText(k && id > 0 ? k->GetKategoriePfad(id, QStringLiteral(" - "), 50) : QString());
    IsModified = true;
    UpdateText();
}

void TFrameZahlung::SetDatum(double d)
{
    dfDatum->SetDate(dateFromDayNumber(d));
    IsModified = true;
    UpdateText();
}

// An empty or invalid date edit gives 0 instead of a day number.
double TFrameZahlung::GetDatum() const
{
    const QDate d = dfDatum->GetDate();
    return d.isValid() ? toDayNumber(d) : 0;
}

void TFrameZahlung::SetVerwendungszweck(const QString& t)
{
    dfVerwendungszweck->setText(t.left(kZweckZeilenLaenge));
    IsModified = true;
    UpdateText();
}

QString TFrameZahlung::GetVerwendungszweck() const { return dfVerwendungszweck->text(); }

// The sign moves to Vorzeichen because the edit shows only the absolute value: -12.5 gives -1 and
// 12.5, which GetBetrag joins to -12.5 again. An amount of 0 counts as an expense.
void TFrameZahlung::SetBetrag(double b)
{
    Vorzeichen = toCents(b) > 0 ? 1 : -1;
    dfBetrag->SetAsFloat(std::fabs(b));
    IsModified = true;
    UpdateText();
}

double TFrameZahlung::GetBetrag() const { return dfBetrag->GetAsFloat() * Vorzeichen; }

// Only id 0 touches the payee text; for other ids the caller has to write the name through
// SetEmpfaengerName. The guard is needed because the text change would otherwise set the id just
// stored back to -1.
void TFrameZahlung::SetEmpfaengerID(int id)
{
    EmpfaengerID = id;
    if (id == 0) {
        m_laden = true;
        dfEmpfaenger->setText(QStringLiteral("\"unbekannt\""));
        m_laden = false;
    }
    IsModified = true;
    UpdateText();
}

// Hosts never see -1 here: a payee typed by hand and an empty edit both give 0. The field itself
// tells the two zero cases apart.
int TFrameZahlung::GetEmpfaengerID() const { return dfEmpfaenger->text().isEmpty() || EmpfaengerID < 0 ? 0 : EmpfaengerID; }

// Leaves EmpfaengerID and IsModified as they are, so the caller sets the matching id and, for a
// user's choice, the modified mark.
void TFrameZahlung::SetEmpfaengerName(const QString& name)
{
    m_laden = true;
    dfEmpfaenger->setText(name);
    m_laden = false;
}

// With id 0 the edit holds the placeholder "unbekannt", which must not get out as a real name.
QString TFrameZahlung::GetEmpfaengerName() const { return EmpfaengerID != 0 ? dfEmpfaenger->text() : QString(); }

// Compares in cents, so an amount that rounds to nothing does not count. Dates are compared by
// whole days: with a next date of 10.5 and an end of 10.9 both floor to 10, and the payment is not
// ok, because the end has to lie on a later day.
bool TFrameZahlung::UpdateStatusOk()
{
    const bool ok = toCents(GetBetrag()) != 0 && (EndDatum <= 0 || std::floor(GetDatum()) < std::floor(EndDatum));
    imgStatusOk->setVisible(ok);
    return ok;
}

// Changes only what is displayed and never sets IsModified, so resizing may call it freely.
void TFrameZahlung::UpdateText()
{
    auto* konten = GlobalDzoAs<TDzoKontoIntern>(GlobalDzo::KontoIntern);
    const QString kontoname = konten && KontoID > 0 ? konten->GetKontonameByID(KontoID) : QString();
    const TZahlungsSatz s = BaueZahlungsSatz(Vorzeichen, Intervall, BetragIstGenau, ZahlungsArt, EndDatum, kontoname);
    lblText1->setText(s.text1);
    lblText2->setText(s.text2);
    lblText4->setText(s.text4);
    lblText6->setText(s.text6);
    // The account name gives way to the date: cut until the sentence fits left of " Das nächste mal am: ".
    // The label takes only the room the layout leaves it (its width policy ignores the text).
    const int platz = lblText3->contentsRect().width() - 4;
    QString name = kontoname;
    // While the frame is hidden or the label has no width yet, there is nothing to measure against
    // and the full name is used.
    if (platz > 0 && isVisible()) {
        const QFontMetrics fm(lblText3->font());
        name = KuerzeKontoname(kontoname, [&](const QString& n) {
            return fm.horizontalAdvance(KlarText(BaueZahlungsSatz(Vorzeichen, Intervall, BetragIstGenau, ZahlungsArt, EndDatum, n).text3)) <= platz;
        });
    }
    lblText3->setText(BaueZahlungsSatz(Vorzeichen, Intervall, BetragIstGenau, ZahlungsArt, EndDatum, name).text3);
    // The edit shows no minus sign, so red text is what marks an expense there.
    QPalette p = dfBetrag->palette();
    p.setColor(QPalette::Text, Vorzeichen < 0 ? QColor(Qt::red) : shell::FaQColor(QStringLiteral("faTextStandard")));
    dfBetrag->setPalette(p);
    UpdateStatusOk();
}

// Reached from the edits' change signals. It updates only the status image, since none of the
// label texts depends on what is typed.
void TFrameZahlung::checkStatus()
{
    if (m_laden)
        return;
    IsModified = true;
    UpdateStatusOk();
}

// Cancelling a menu or dialog leaves the values untouched. The menus and dialogs open in their own
// event loop, so control returns here only after the user has chosen.
void TFrameZahlung::OnAnchorClick(const QString& link)
{
    // An empty caption adds a separator. The optional is needed because 0 is a real choice, the
    // unknown payee, and must differ from a menu closed without choosing.
    const auto menue = [this](const QList<QPair<QString, int>>& eintraege) -> std::optional<int> {
        QMenu m(this);
        for (const auto& e : eintraege) {
            if (e.first.isEmpty())
                m.addSeparator();
            else
                m.addAction(e.first)->setData(e.second);
        }
        QAction* a = m.exec(QCursor::pos());
        return a ? std::optional<int>(a->data().toInt()) : std::nullopt;
    };
    if (link == QLatin1String("mVorzeichen")) {
        SetVorzeichen(-Vorzeichen);
    } else if (link == QLatin1String("mBetragIstGenau")) {
        SetBetragIstGenau(!BetragIstGenau);
    } else if (link == QLatin1String("mZahlungsArt")) {
        SetZahlungsArt(ZahlungsArt == 4 ? 3 : 4);
    } else if (link == QLatin1String("mIntervall")) {
        QList<QPair<QString, int>> e;
        for (int i = 1; i <= 8; ++i)
            e << qMakePair(IntervallText(i), i);
        if (const auto tag = menue(e)) {
            // With a callback set, the frame does not change its interval; the host has to call
            // SetIntervall itself if it accepts the choice.
            if (OnIntervallClick)
                OnIntervallClick(*tag);
            else
                SetIntervall(*tag);
        }
    } else if (link == QLatin1String("mKeinEmpfaenger")) {
        if (const auto tag = menue({{QStringLiteral("Einnahme"), 1}, {QStringLiteral("Ausgabe"), -1}, {QString(), 0},
                                    {QStringLiteral("Empfänger bzw. Auftraggeber ist unbekannt"), 0}})) {
            // The tags mix two meanings: 0 drops the payee, while 1 and -1 are handed on as the
            // sign.
            if (*tag == 0)
                SetEmpfaengerID(0);
            else
                SetVorzeichen(*tag);
        }
    } else if (link == QLatin1String("mAuftragsArt")) {
        if (const auto tag = menue({{QStringLiteral("Kontrollbuchung"), 3}, {QStringLiteral("Planungsbuchung"), 4}}))
            SetZahlungsArt(*tag);
    } else if (link == QLatin1String("mEndDatum")) {
        controls::TFormPopupDatePicker picker(this);
        picker.setWindowFlags(Qt::Popup);
        picker.SetDate(EndDatum > 0 ? dateFromDayNumber(EndDatum) : QDate());
        // Only a result of 1 takes the date over. Confirming without a valid date stores 0, which
        // removes the end date.
        if (picker.PlaceAt(QCursor::pos()) == 1)
            SetEndDatum(picker.Date().isValid() ? toDayNumber(picker.Date()) : 0);
    } else if (link == QLatin1String("mKontoAuswahl")) {
        TVielKontosForm f(this);
        f.setWindowTitle(QStringLiteral("Wählen Sie ein Konto"));
        f.SetEinstellungsSchluessel(QStringLiteral("VkfKontenwahl"));
        f.setWindowFlags(Qt::Tool);
        f.Init(true, kGeldkonten, -1);
        f.move(lblText3->mapToGlobal(QPoint(0, lblText3->height())));
        if (f.exec() == QDialog::Accepted && f.KontoID > 0)
            SetKontoID(f.KontoID);
    } else if (link == QLatin1String("mZahlungsvorschlag")) {
        zahlungsvorschlag();
    }
}

// Fills payee, amount and account from the chosen movement. Interval, date and comment stay as
// they are.
void TFrameZahlung::zahlungsvorschlag()
{
    TFormLookupZahlungen f(this);
    f.move(dfBetrag->mapToGlobal(QPoint(0, dfBetrag->height())));
    if (f.exec() != QDialog::Accepted)
        return;
    SetEmpfaengerName(f.Empfaenger());
    // Assigned directly after the name, because SetEmpfaengerID would overwrite that name with
    // "unbekannt" for id 0. The calls that follow mark the frame modified and refresh the
    // sentence.
    EmpfaengerID = f.EmpfaengerID();
    SetBetrag(f.Betrag());
    SetKontoID(f.KontoID());
}

// Takes name and address id from the chooser. The id has to come after the name, as in
// zahlungsvorschlag.
void TFrameZahlung::dfEmpfaengerButtonClick()
{
    TVielKontosForm f(this);
    f.setWindowTitle(QStringLiteral("Wählen Sie einen Empfänger"));
    f.SetEinstellungsSchluessel(QStringLiteral("VkfKontenwahl"));
    f.setWindowFlags(Qt::Tool);
    f.Init(false, 0, -1);
    f.move(dfEmpfaenger->mapToGlobal(QPoint(0, dfEmpfaenger->height())));
    if (f.exec() != QDialog::Accepted)
        return;
    SetEmpfaengerName(f.Name);
    EmpfaengerID = f.AdressID;
    // Set by hand, since SetEmpfaengerName keeps checkStatus from doing it. UpdateText is not
    // needed because the payee appears in no label.
    IsModified = true;
    UpdateStatusOk();
}

// Runs from the posted event. The host may free or rebuild the frame in its callback, so no member
// is used here afterwards; keep it that way when adding steps.
void TFrameZahlung::aktion(int argument)
{
    if (argument == 1 && OnZahlungLoeschen)
        OnZahlungLoeschen(this);
    else if (argument == 2 && OnZahlungNeu)
        OnZahlungNeu(this);
}

void TFrameZahlung::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    UpdateText();
}

bool TFrameZahlung::event(QEvent* e)
{
    if (e->type() == TZahlungAktionEvent::Typ()) {
        aktion(static_cast<TZahlungAktionEvent*>(e)->argument);
        return true;
    }
    return QFrame::event(e);
}

// Receives events of the account label and the four pictures. The status image is watched too but
// has no action, so its clicks pass on.
bool TFrameZahlung::eventFilter(QObject* watched, QEvent* e)
{
    // The account label gets its room after the frame's own resize: shorten the name again then.
    if (watched == lblText3 && e->type() == QEvent::Resize) {
        // This does not go round in circles: the label's width policy ignores its text, so a new
        // name does not change its width. Returning false lets the label handle its own resize.
        UpdateText();
        return false;
    }
    // The type has to be tested before the cast, since only mouse events may be read as
    // QMouseEvent.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // Posted, so that the host may free or rebuild the frame outside the click.
        if (watched == imgDelete) {
            QCoreApplication::postEvent(this, new TZahlungAktionEvent(1));
            return true;
        }
        if (watched == imgAdd) {
            QCoreApplication::postEvent(this, new TZahlungAktionEvent(2));
            return true;
        }
        if (watched == imgVorschlag) {
            OnAnchorClick(QStringLiteral("mZahlungsvorschlag"));
            return true;
        }
    }
    return QFrame::eventFilter(watched, e);
}

} // namespace px::payments
