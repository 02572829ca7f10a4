/*
 * Lets the user build a rule as a sentence whose parts are links. Init loads a stored rule or an
 * empty one into m_z, InitVorschlag takes a proposal made from a booking. Each click goes through
 * PanelHtmlAnchorClick, which changes m_z, often after a small popup or modal dialog, and
 * ZeigeSatz then draws the sentence anew from m_z. Nothing is written to the rules table until OK,
 * which takes over the name and calls Speichern. The two helper dialogs serve the links for texts
 * and amounts and for the model booking.
 */
#include "bookings/rules/frmRegelEingabe.h"

#include "base/MsgBox.h"
#include "bookings/categories/frmKat_Neu.h"
#include "bookings/categories/frmKategorienauswahl.h"
#include "controls/set/uVeltrumHtml.h"
#include "data/database/uDzoDatabase.h"
#include "entities/rules/uDzoRegeln.h"
#include "entities/uDzoSql.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/main/uMainCommands.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace px::bookings {

using namespace entities;

namespace {

// The check box images of the sentence (idx:0 off, idx:1 on).
QImage Kaestchen(bool an)
{
    // Painted in code, so no image file is needed. With a pen of one pixel a rectangle of width 12
    // covers 13 pixels and fits the image exactly.
    QImage img(13, 13, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, 12, 12);
    if (an) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return img;
}

struct TZeile {
    int id;
    QString name;
};

// Runs a query whose first column is an ID and whose second is a text. Without a database, or if
// the query fails, the list is empty, so callers cannot tell failure from no rows.
QList<TZeile> Zeilen(const QString& sql, const QList<TBoundValue>& werte = {})
{
    QList<TZeile> out;
    if (!GlobalDatabase)
        return out;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    if (!OpenBound(q.get(), sql, werte))
        return out;
    TVXDataSet* d = q->GetDataSet();
    for (int r = 0; r < d->RecordCount(); ++r)
        out.push_back({d->FieldAt(r, 0).AsInteger(), d->FieldAt(r, 1).AsString()});
    return out;
}

} // namespace

TFormRegelEingabe::TFormRegelEingabe(QWidget* parent) : TPXForm(QStringLiteral("FormRegelEingabe"), parent)
{
    auto* lay = new QVBoxLayout(this);
    PanelTyp = new QWidget(this);
    auto* typLay = new QHBoxLayout(PanelTyp);
    typLay->addWidget(new QLabel(QStringLiteral("Regeltyp:"), PanelTyp));
    LBRegel = new QComboBox(PanelTyp);
    // The list offers kinds 6 to 12 in order, so entry i stands for kind i + 6. Init,
    // InitVorschlag and the change handler all count on this offset.
    for (int typ = 6; typ <= 12; ++typ)
        LBRegel->addItem(RegelTypName(typ));
    typLay->addWidget(LBRegel, 1);
    lay->addWidget(PanelTyp);
    PanelName = new QWidget(this);
    auto* nameLay = new QHBoxLayout(PanelName);
    nameLay->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), PanelName));
    EditBezeichnung = new QLineEdit(PanelName);
    nameLay->addWidget(EditBezeichnung, 1);
    lay->addWidget(PanelName);
    PanelHtml = new QTextBrowser(this);
    PanelHtml->setObjectName(QStringLiteral("PanelHtml"));
    // The browser must not follow links itself, because the links are commands; they arrive
    // through anchorClicked instead.
    PanelHtml->setOpenLinks(false);
    PanelHtml->setOpenExternalLinks(false);
    PanelHtml->setMinimumSize(560, 360);
    PanelHtml->setStyleSheet(QStringLiteral("QTextBrowser { background: %1; }").arg(shell::FaQColor(QStringLiteral("faHintergrund1")).name()));
    // The names have to match those that ZeigeSatz builds for the sentence's check boxes, or the
    // images would not be found.
    PanelHtml->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pxregel:0")), Kaestchen(false));
    PanelHtml->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pxregel:1")), Kaestchen(true));
    lay->addWidget(PanelHtml, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("A&bbrechen"), this);
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnCancel);
    lay->addLayout(knoepfe);

    // This signal also comes when code sets the index. m_laden holds it back then, since NeuerTyp
    // would otherwise act on a rule that has just been loaded. Index -1, no selection, is ignored.
    connect(LBRegel, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_laden || i < 0)
            return;
        m_z.NeuerTyp(i + 6);
        LoadRegel(m_z.typ);
    });
    // toString gives the link back with its umlauts decoded, which the comparison with names such
    // as "Empfänger" needs.
    connect(PanelHtml, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { PanelHtmlAnchorClick(url.toString()); });
    m_blink = new QTimer(this);
    m_blink->setInterval(300);
    connect(m_blink, &QTimer::timeout, this, [this] {
        // Blinken has shown step 0 already. Steps 1, 3 and 5 show the dots, steps 2 and 4 the
        // question marks, and step 6 stops the timer and leaves the dots.
        ++m_blinkSchritt;
        if (m_blinkSchritt >= 6)
            m_blink->stop();
        ZeigeSatz(m_blinkSchritt % 2 == 0 && m_blinkSchritt < 6 ? QString(3, QLatin1Char('?')) : QStringLiteral("..."));
    });
    connect(btnOK, &QPushButton::clicked, this, &TFormRegelEingabe::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// ID 0 starts an empty rule, any other ID loads a stored one. False means the rule could not be
// loaded, and the dialog should not be shown then.
bool TFormRegelEingabe::Init(int regelId)
{
    auto* r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
    if (regelId != 0) {
        if (!r || !m_z.Laden(*r, regelId))
            return false;
        setWindowTitle(QStringLiteral("Regel editieren"));
        // The kind of a stored rule cannot be changed, so its selection is hidden.
        PanelTyp->hide();
    } else {
        m_z = TRegelEditorZustand();
        setWindowTitle(QStringLiteral("Regeleingabe"));
    }
    PanelName->setVisible(m_z.typ >= 6);
    EditBezeichnung->setText(m_z.benennung);
    m_laden = true;
    // Rules below kind 6 are not in the list and get index -1, no selection. The guard around this
    // line keeps the change handler quiet.
    LBRegel->setCurrentIndex(m_z.typ >= 6 ? m_z.typ - 6 : -1);
    m_laden = false;
    LoadRegel(m_z.typ);
    return true;
}

// Takes a finished proposal, whose kind is expected to be one of the list, 6 to 12. The type
// selection stays visible, so the user can still choose another kind.
void TFormRegelEingabe::InitVorschlag(const TRegelEditorZustand& z)
{
    m_z = z;
    setWindowTitle(QStringLiteral("Regeleingabe"));
    EditBezeichnung->setText(m_z.benennung);
    m_laden = true;
    LBRegel->setCurrentIndex(m_z.typ - 6);
    m_laden = false;
    LoadRegel(m_z.typ);
}

// Sets the kind and redraws; the other values in m_z stay as they are. Kinds below 6 show no name
// field.
void TFormRegelEingabe::LoadRegel(int typ)
{
    m_z.typ = typ;
    PanelName->setVisible(typ >= 6);
    ZeigeSatz();
}

// Replaces the whole text each time, so what is shown depends on m_z and the placeholder alone.
// The callback turns a check box index into the name of its image.
void TFormRegelEingabe::ZeigeSatz(const QString& platzhalter)
{
    PanelHtml->setHtml(controls::MiniHtmlToRichText(m_z.Satz(platzhalter), [](int i) { return QStringLiteral("pxregel:%1").arg(i); }));
}

void TFormRegelEingabe::Blinken()
{
    // Three times "???" and back, 300 ms each, without holding up the dialog.
    m_blinkSchritt = 0;
    ZeigeSatz(QString(3, QLatin1Char('?')));
    m_blink->start();
}

// Returns the position of the chosen entry, or -1 if the menu is closed without a choice. The
// position travels in the action's data, so equal texts cause no mix-up.
int TFormRegelEingabe::Popup(const QStringList& eintraege)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupAuswahl"));
    for (int i = 0; i < eintraege.size(); ++i)
        menu.addAction(eintraege[i])->setData(i);
    QAction* a = menu.exec(QCursor::pos());
    return a ? a->data().toInt() : -1;
}

void TFormRegelEingabe::WaehleEmpfaenger(bool mitUnbekannt)
{
    const shell::TShellDienste& d = shell::ShellDienste();
    // The pickers are services that the shell may not have set. Each is tested before it is
    // called, and if it is absent m_z stays unchanged.
    if (!(mitUnbekannt ? bool(d.ExecVielKontos) : bool(d.ChooseBankverbindung))) {
        MsgBox(QStringLiteral("Die Auswahl eines Empfängers ist in dieser Version noch nicht verfügbar."), mtInformation, mbOk);
        return;
    }
    const shell::TBankverbindungWahl w = mitUnbekannt ? d.ExecVielKontos(false, 0, -1, true) : d.ChooseBankverbindung(false, 0, -1);
    // Result 10 counts only in the variant with the unknown payee, which is stored as -1. Clicks
    // on "BuchungsID" ask for a payee above 0, so this value does not open the list of model
    // bookings.
    if (mitUnbekannt && w.modalResult == 10) {
        m_z.empfaenger = -1;
        m_z.empfaengerText = QStringLiteral("Unbekannt");
    } else if (w.modalResult != 2 && w.adressId > 0) {
        m_z.empfaenger = w.adressId;
        m_z.empfaengerText = w.name;
        // Called after the new ID is in place, since the names are loaded for what m_z holds.
        m_z.NamenLaden(GlobalDatabase);
    } else {
        // Result 2, or a result without an address, empties the payee. For kinds 9 and 10 the
        // model booking goes with it, because it was picked from that payee's bookings.
        m_z.empfaenger = 0;
        m_z.empfaengerText.clear();
        if (m_z.typ == 9 || m_z.typ == 10)
            m_z.vorlageBuchung = 0;
    }
}

// Umschalten gets the link first; if it does not handle it, the name decides which popup or dialog
// opens. A cancelled popup leaves m_z as it was. NachKlick and the redraw follow in every case.
void TFormRegelEingabe::PanelHtmlAnchorClick(const QString& anker)
{
    // Ends a running blink before the click is handled; otherwise its next step could redraw the
    // sentence while a popup is open.
    m_blink->stop();
    bool blinken = false;
    if (m_z.Umschalten(anker, &blinken)) {
        if (blinken)
            Blinken();
    } else if (anker == QLatin1String("VZweck1") || anker == QLatin1String("VZweck2") || anker == QLatin1String("EmpfZeile")) {
        QStringList e;
        for (int i = 1; i <= 14; ++i)
            e << QStringLiteral("Verwendungszweckzeile %1").arg(i);
        if (anker == QLatin1String("EmpfZeile"))
            e << QStringLiteral("letzten übermittelten");
        const int i = Popup(e);
        if (i >= 0) {
            // Positions count from 0 and lines from 1, so the first entry gives 1 and the
            // fourteenth 14. Position 14 exists only for "EmpfZeile" and is stored as 17.
            const int zeile = i == 14 ? 17 : i + 1;
            (anker == QLatin1String("VZweck1") ? m_z.zeileA : anker == QLatin1String("VZweck2") ? m_z.zeileB : m_z.empfZeile) = zeile;
        }
    } else if (anker == QLatin1String("TeilEmpf") || anker == QLatin1String("TeilVZweck")) {
        const bool empf = anker == QLatin1String("TeilEmpf");
        QString text = empf ? m_z.empfTestText : m_z.vzweckTestText;
        // ExecRegelWertEingabe takes an empty text as the request for an amount. The dots keep it
        // in text mode and are turned back into an empty text afterwards.
        if (text.isEmpty())
            text = QStringLiteral("...");
        int modus = empf ? m_z.empfModus : m_z.vzweckModus;
        double b = 0, t = 0;
        if (ExecRegelWertEingabe(b, t, text, modus)) {
            const QString wert = text == QLatin1String("...") ? QString() : text;
            (empf ? m_z.empfTestText : m_z.vzweckTestText) = wert;
            (empf ? m_z.empfModus : m_z.vzweckModus) = modus;
        }
    } else if (anker == QLatin1String("Betrag")) {
        double b = m_z.betrag, t = m_z.toleranz;
        // The empty text selects the amount fields. The mode has to be passed but is not used
        // afterwards.
        QString leer;
        int modus = 1;
        if (ExecRegelWertEingabe(b, t, leer, modus)) {
            m_z.betrag = b;
            m_z.toleranz = t;
        }
    } else if (anker == QLatin1String("Kategorie")) {
        int id = ExecKategorienAuswahl(1, m_z.kategorie > 0 ? m_z.kategorie : 0, true);
        // -1 from the selection leads on to the dialog for a new category. Whatever comes back,
        // only an ID above 0 replaces the present category.
        if (id == -1)
            id = ExecKatNeu(1, true, 0, QString());
        if (id > 0) {
            m_z.kategorie = id;
            m_z.NamenLaden(GlobalDatabase);
        }
    } else if (anker == QLatin1String("Empfänger")) {
        WaehleEmpfaenger(false);
    } else if (anker == QLatin1String("EmpfängerSpez")) {
        WaehleEmpfaenger(true);
    } else if (anker == QLatin1String("Konto")) {
        // "alle Konten" with ID 0 is put in front before the texts are built, so a position in the
        // popup fits both lists.
        QList<TZeile> konten{{0, QStringLiteral("alle Konten")}};
        konten << Zeilen(QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE KontoTyp < 400 AND KontoTyp <> 304 ORDER BY Kontoname"));
        QStringList e;
        // In menu texts an ampersand marks the shortcut letter, so it is removed from the account
        // names. The same text later appears in the sentence.
        for (const TZeile& k : konten)
            e << QString(k.name).remove(QLatin1Char('&'));
        const int i = Popup(e);
        if (i >= 0) {
            m_z.konto = konten[i].id;
            m_z.kontoText = e[i];
        }
    } else if (anker == QLatin1String("Hypo")) {
        // Offers the accounts with Hypothek set, without an entry for all accounts.
        const QList<TZeile> konten = Zeilen(QStringLiteral("SELECT KontoID, Kontoname FROM KontoIntern WHERE Hypothek <> 0 ORDER BY Kontoname"));
        QStringList e;
        for (const TZeile& k : konten)
            e << QString(k.name).remove(QLatin1Char('&'));
        const int i = Popup(e);
        if (i >= 0) {
            m_z.hypoKonto = konten[i].id;
            m_z.hypoText = e[i];
        }
    } else if (anker == QLatin1String("BuchungsID")) {
        // The list of model bookings is drawn from one payee's bookings, so a payee with an
        // address must be chosen first.
        if (m_z.empfaenger <= 0) {
            MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen Empfänger aus!"), mtInformation, mbOk);
        } else {
            int buchung = 0;
            // Kind 9 lists splits, kind 10 transfers. Cancelling gives 0, which also clears a
            // model booking chosen earlier.
            ExecVorlageBuchungAuswahl(m_z.empfaenger, buchung, m_z.typ == 9);
            m_z.vorlageBuchung = buchung;
        }
    }
    m_z.NachKlick();
    // While the sentence blinks, the timer draws it; a redraw here would replace the question
    // marks at once.
    if (!m_blink->isActive())
        ZeigeSatz();
}

// Saves the rule and closes. The name is taken from its field only now, so edits to it do not
// touch m_z before. If the table is not there or saving fails, a message appears and the dialog
// ends as cancelled.
void TFormRegelEingabe::btnOKClick()
{
    auto* r = GlobalDzoAs<TDzoRegeln>(GlobalDzo::Regeln);
    m_z.benennung = EditBezeichnung->text();
    bool hypoOhne = false;
    if (!r || !m_z.Speichern(*r, &hypoOhne)) {
        MsgBox(QStringLiteral("(Regeleingabe)\r\nFehler beim Positionieren auf die Tabelle Regeln."), mtError, mbOk);
        reject();
        return;
    }
    // Speichern sets this flag when it stores a rule without the required condition. The user is
    // told, and the dialog still ends as accepted.
    if (hypoOhne)
        shell::MsgNichtMehrZeigen(QStringLiteral("Regeln"),
                                  QStringLiteral("Bei Empfänger Unbekannt muß mindestens eine Bedingung eingegeben werden!\r\nDie Regel wird deaktiviert."), true);
    accept();
}

// Holds the fields for both uses, text with its mode and amount with its range.
// ExecRegelWertEingabe hides the half that is not wanted.
TFormRegelnEingabeDialog::TFormRegelnEingabeDialog(QWidget* parent) : TPXForm(QStringLiteral("FormRegelnEingabeDialog"), parent)
{
    auto* lay = new QVBoxLayout(this);
    EditText = new QLineEdit(this);
    lay->addWidget(EditText);
    PanelModus = new QWidget(this);
    auto* modLay = new QHBoxLayout(PanelModus);
    rbEnthaelt = new QRadioButton(QStringLiteral("Enthält"), PanelModus);
    rbBeginnt = new QRadioButton(QStringLiteral("Beginnt mit"), PanelModus);
    rbEndet = new QRadioButton(QStringLiteral("Endet mit"), PanelModus);
    modLay->addWidget(rbEnthaelt);
    modLay->addWidget(rbBeginnt);
    modLay->addWidget(rbEndet);
    lay->addWidget(PanelModus);
    PanelBetrag = new QWidget(this);
    auto* betLay = new QHBoxLayout(PanelBetrag);
    const auto betragFeld = [this](QWidget* p) {
        auto* e = new QDoubleSpinBox(p);
        e->setDecimals(2);
        // Without a range of its own a QDoubleSpinBox stops at 0 and 99.99, so negative and larger
        // amounts could not be entered.
        e->setRange(-1e9, 1e9);
        e->setSuffix(QStringLiteral(" €"));
        e->setLocale(QLocale(QLocale::German));
        return e;
    };
    EditBetrag = betragFeld(PanelBetrag);
    EditBereich = betragFeld(PanelBetrag);
    betLay->addWidget(EditBetrag);
    betLay->addWidget(new QLabel(QStringLiteral("Bereich (Plus/Minus)"), PanelBetrag));
    betLay->addWidget(EditBereich);
    lay->addWidget(PanelBetrag);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    lay->addLayout(knoepfe);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// A text that is not empty on entry selects text mode, an empty one amount mode. On cancel false
// is returned and all four arguments keep their values.
bool ExecRegelWertEingabe(double& betrag, double& toleranz, QString& text, int& modus)
{
    TFormRegelnEingabeDialog d;
    const bool textModus = !text.isEmpty();
    d.setWindowTitle(textModus ? QStringLiteral("Eingabe Text") : QStringLiteral("Eingabe Betrag"));
    d.PanelBetrag->setVisible(!textModus);
    d.EditText->setVisible(textModus);
    d.PanelModus->setVisible(textModus);
    d.EditText->setText(text == QLatin1String("...") ? QString() : text);
    (modus == pmBeginntMit ? d.rbBeginnt : modus == pmEndetMit ? d.rbEndet : d.rbEnthaelt)->setChecked(true);
    d.EditBetrag->setValue(betrag);
    d.EditBereich->setValue(toleranz);
    if (d.exec() != QDialog::Accepted)
        return false;
    betrag = d.EditBetrag->value();
    // The range works in both directions, so the sign is dropped: -5 is taken as 5.
    toleranz = std::abs(d.EditBereich->value());
    const QString t = d.EditText->text().trimmed();
    // In text mode an empty input returns as dots, never as an empty text; the caller turns them
    // back.
    if (textModus)
        text = t.isEmpty() ? QStringLiteral("...") : t;
    modus = d.rbBeginnt->isChecked() ? pmBeginntMit : d.rbEndet->isChecked() ? pmEndetMit : pmEnthaelt;
    return true;
}

// Lists the payee's bookings with Standort 3 that are split heads or transfers, told apart by
// category 1 or 2. The left join keeps bookings whose account is not in KontoIntern.
TFormRegel9Splitt::TFormRegel9Splitt(int adressId, bool splitt, QWidget* parent) : TPXForm(QStringLiteral("FormRegel9Splitt"), parent)
{
    setWindowTitle(splitt ? QStringLiteral("Auswahl einer Splitbuchung") : QStringLiteral("Auswahl einer Umbuchung"));
    auto* lay = new QVBoxLayout(this);
    DBGridAuswahl = new QTableWidget(this);
    DBGridAuswahl->setColumnCount(4);
    DBGridAuswahl->setHorizontalHeaderLabels(
        {QStringLiteral("Wertstellung"), QStringLiteral("Konto"), QStringLiteral("Betrag [€]"), QStringLiteral("Empfängerkontonummer")});
    DBGridAuswahl->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridAuswahl->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridAuswahl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridAuswahl->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(DBGridAuswahl);
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        if (OpenBound(q.get(),
                      QStringLiteral("SELECT Buchung.BuchungID, Buchung.Valuta, KontoIntern.Kontoname, Buchung.BetragEUR, Buchung.EmpfKontonummer "
                                     "FROM Buchung LEFT JOIN KontoIntern ON Buchung.KontoID = KontoIntern.KontoID "
                                     "WHERE Buchung.EmpfAdressID = :adr AND Buchung.Standort = 3 AND Buchung.KategorieID1 = :kat ORDER BY Buchung.Valuta"),
                      {BindInt(QStringLiteral("adr"), adressId), BindInt(QStringLiteral("kat"), splitt ? 1 : 2)})) {
            TVXDataSet* d = q->GetDataSet();
            DBGridAuswahl->setRowCount(d->RecordCount());
            for (int r = 0; r < d->RecordCount(); ++r) {
                auto* datum = new QTableWidgetItem(d->FieldAt(r, 1).AsString().left(10));
                // The booking ID is stored with the first cell of the row, where GewaehlteBuchung
                // reads it back.
                datum->setData(Qt::UserRole, d->FieldAt(r, 0).AsInteger());
                DBGridAuswahl->setItem(r, 0, datum);
                DBGridAuswahl->setItem(r, 1, new QTableWidgetItem(d->FieldAt(r, 2).AsString()));
                DBGridAuswahl->setItem(r, 2, new QTableWidgetItem(QLocale(QLocale::German).toString(d->FieldAt(r, 3).AsFloat(), 'f', 2)));
                DBGridAuswahl->setItem(r, 3, new QTableWidgetItem(d->FieldAt(r, 4).AsString()));
            }
            // The first row is selected at once, so OK without a click returns that booking.
            if (d->RecordCount() > 0)
                DBGridAuswahl->selectRow(0);
        }
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    lay->addLayout(knoepfe);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridAuswahl, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
}

// Returns 0 if no row is current, as with an empty list.
int TFormRegel9Splitt::GewaehlteBuchung() const
{
    const int r = DBGridAuswahl->currentRow();
    return r >= 0 && DBGridAuswahl->item(r, 0) ? DBGridAuswahl->item(r, 0)->data(Qt::UserRole).toInt() : 0;
}

// buchungId is overwritten in every case. Cancelling and accepting an empty list both give 0 and
// false.
bool ExecVorlageBuchungAuswahl(int adressId, int& buchungId, bool splitt)
{
    TFormRegel9Splitt f(adressId, splitt);
    buchungId = f.exec() == QDialog::Accepted ? f.GewaehlteBuchung() : 0;
    return buchungId != 0;
}

// Opens the editor for a stored rule, or for a new one with ID 0. False covers both a failed load,
// which is reported, and a cancelled dialog.
bool ExecRegelEingabe(int regelId)
{
    TFormRegelEingabe f;
    if (!f.Init(regelId)) {
        MsgBox(QStringLiteral("(Regeleingabe)\r\nFehler beim Positionieren auf die Tabelle Regeln."), mtError, mbOk);
        return false;
    }
    return f.exec() == QDialog::Accepted;
}

// Opens the editor with a rule proposed from a booking. If AusBuchung yields no proposal, its
// message is shown and no dialog opens. The rule is not stored until the user confirms with OK.
bool ExecRegelAusBuchung(int buchungId, int kategorieId1, int empfAdressId, double betragEUR, const QString& empfaenger, const QString& kategorie1,
                         const QString& vzweck)
{
    QString meldung;
    const auto z = TRegelEditorZustand::AusBuchung(GlobalDatabase, buchungId, kategorieId1, empfAdressId, betragEUR, empfaenger, kategorie1, vzweck, meldung);
    if (!z) {
        MsgBox(meldung, mtInformation, mbOk);
        return false;
    }
    TFormRegelEingabe f;
    f.InitVorschlag(*z);
    return f.exec() == QDialog::Accepted;
}

} // namespace px::bookings
