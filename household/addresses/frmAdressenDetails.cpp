/*
 * Builds the details page of one address, fills it from the address store and sends edits back as
 * one request. ShowPage is the entry: it reads the address by key/value request, fills the widgets
 * while m_laden is set, then loads bookings and documents, records a history entry and rebuilds
 * the work area. User edits arrive at Geaendert, which enables the store button; storing takes a
 * snapshot through Formular and lets SpeicherAnfrage check it and build the request. Clicks in the
 * work area come back through OnAnchor, which switches the group or starts an action and then
 * redraws the work area. The group number ties the stacked pages, the anchors and the captions
 * together, so their orders must agree.
 */
#include "household/addresses/frmAdressenDetails.h"

#include "base/ExceptionLog.h"
#include "base/MsgBox.h"
#include "controls/grids/Outldbgr.h"
#include "data/database/uDzoDatabase.h"
#include "documents/store/FrameDokumentTabelle.h"
#include "entities/addresses/uDzoAdressen.h"
#include "entities/addresses/uDzoOnlineNamen.h"
#include "entities/reports/uDzoBerichte.h"
#include "entities/uDzoSql.h"
#include "household/addresses/frmAdressDialoge.h"
#include "household/addresses/frmListeAdressen.h"
#include "household/addresses/uAdressLogik.h"
#include "shell/checks/BankChecks.h"
#include "shell/commands/uArbeitsbereich.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"
#include "shell/global/uDockedPage.h"
#include "shell/global/uGlobalRoutines.h"
#include "shell/global/uShellGlobals.h"
#include "shell/main/uMainCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace px::household {

using namespace px::shell;

namespace {

using Page = TDockedPage<TFormAdressenDetails, &TFormAdressenDetails::pnlPage>;

// Both accessors look the global object up on each call, and their callers test the result for
// null before using it.
TDZOAdressen* Adressen() { return GlobalDzoAs<TDZOAdressen>(GlobalDzo::Adressen); }
TDzoOnlineNamen* OnlineNamen() { return GlobalDzoAs<TDzoOnlineNamen>(GlobalDzo::OnlineNamen); }

const char* const kGruppen[] = {"Verwendet in Buchung:", "Privat:", "Geschäftlich:", "Bankverbindung:", "Sonstiges:", "Dokumente"};
// The index in this table is the group number: ArbeitsbereichGenerieren sends the anchor out,
// OnAnchor finds it again and passes the index to ShowGruppe. The order must match kGruppenText
// and the order in which the constructor adds pages to Gruppen.
const char* const kGruppenAnker[] = {"m_DetailsBuchungen", "m_DetailsPriv", "m_DetailsGesch", "m_DetailsBank", "m_DetailsSonst", "m_DetailsDokumente"};
const char* const kGruppenText[] = {"Buchungen", "Privat", "Geschäftlich", "Bankverbindung", "Sonstiges", "Dokumente"};
// These names serve both as keys of the read answer and as suffixes of the object names. Entry i
// belongs to Betraege[i] and to betragTitel[i] in the constructor, so the three must be reordered
// together.
const char* const kBetraege[] = {"FreibetragKapital", "FreibetragSpek", "Werbungskostenpauschale", "Steuersatz"};

// Captions of the postal fields of one group (private or business).
const char* const kPostFelder[][2] = {{"Strasse", "Strasse:"}, {"PLZ", "PLZ:"}, {"Ort", "Ort:"}, {"Bundesland", "Land:"}, {"Tel1", "Telefon 1:"},
                                      {"Tel2", "Telefon 2:"}, {"Fax", "Fax:"}, {"Mobil", "Mobil:"}, {"Email", "eMail:"}, {"Webseite", "Web Seite:"}};

} // namespace

// Returns a reference to a function-local static, so an assignment through it replaces the opener
// for all forms. It may also be set to an empty function; LinkOeffnen tests for that before
// calling.
std::function<void(const QUrl&)>& TFormAdressenDetails::UrlOeffnen()
{
    static std::function<void(const QUrl&)> f = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return f;
}

// Creates all widgets and connections but loads no address; that is left to ShowPage. The sequence
// of Gruppen->addWidget calls below defines the group numbers 0 to 5, so a new page in between
// would shift the later ones.
TFormAdressenDetails::TFormAdressenDetails(QWidget* parent) : TPXForm(QStringLiteral("FormAdressenDetails"), parent)
{
    Page::Register(this);
    setWindowTitle(QStringLiteral("Empfängerdetails"));
    const TPageFrame frame = BuildPageFrame(this, QStringLiteral("pnlPage"), QStringLiteral("Empfänger"), TPageFrameStyle::Spaced);
    pnlPage = frame.Panel;
    QVBoxLayout* v = frame.Column;

    // Creates a field and files it in Felder under its request key; ShowPage and Formular then
    // handle it by looping over the map, without further code. The connection uses textEdited,
    // which setText does not emit, so only typing marks the page as changed.
    const auto feld = [this](const QString& key, QWidget* eltern) {
        auto* e = new QLineEdit(eltern);
        e->setObjectName(QStringLiteral("dxEdit") + key);
        Felder.insert(key, e);
        connect(e, &QLineEdit::textEdited, this, [this] { Geaendert(); });
        return e;
    };
    auto* oben = new QGridLayout;
    // Kept out of Felder because the read answer delivers it under a different key,
    // SpeichernUnter, and because it has its own treatment when it loses the focus.
    dxEditBezeichnung = new QLineEdit(pnlPage);
    dxEditBezeichnung->setObjectName(QStringLiteral("dxEditBezeichnung"));
    dxEditBezeichnung->installEventFilter(this);
    connect(dxEditBezeichnung, &QLineEdit::textEdited, this, [this] { Geaendert(); });
    oben->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), pnlPage), 0, 0);
    oben->addWidget(dxEditBezeichnung, 0, 1);
    const char* const namen[][2] = {{"Nachname", "Name:"},        {"Namenszusatz", "Namenszusatz:"}, {"Vorname", "Vorname:"},
                                    {"ZusatzVorname", "Weitere Vornamen:"}, {"Anrede", "Anrede:"}, {"Organisation", "Firma:"},
                                    {"Position", "Position:"}};
    // Starts at 1 because cell 0 holds the designation. Four rows fill one pair of columns, then
    // the next pair begins: the fourth entry, Weitere Vornamen, has zeile 4 and lands in row 0,
    // column 2; the seventh, Position, has zeile 7 and lands in row 3, column 2.
    int zeile = 1;
    for (const auto& n : namen) {
        oben->addWidget(new QLabel(QString::fromUtf8(n[1]), pnlPage), zeile % 4, (zeile / 4) * 2);
        oben->addWidget(feld(QString::fromLatin1(n[0]), pnlPage), zeile % 4, (zeile / 4) * 2 + 1);
        ++zeile;
    }
    // The Word entry of the work area depends on whether this field is empty, so the area is
    // rebuilt with each change. Loading is left out because ShowPage rebuilds it once at its end.
    // Exceptions are caught here since they must not pass through Qt's signal delivery.
    connect(Felder.value(QStringLiteral("Nachname")), &QLineEdit::textChanged, this, [this] {
        try {
            if (pnlPage->isVisible() && !m_laden)
                ArbeitsbereichGenerieren();
        } catch (const std::exception& e) {
            LogException(e, objectName() + QStringLiteral(".dxEditNameChange"));
        }
    });
    v->addLayout(oben);
    auto* flags = new QHBoxLayout;
    cbEmpfaenger = new QCheckBox(QStringLiteral("Als Empfänger bei den Bankformularen verwenden"), pnlPage);
    cbEmpfaenger->setObjectName(QStringLiteral("cbEmpfaenger"));
    cbKontoInhaber = new QCheckBox(QStringLiteral("Konto-Inhaber:"), pnlPage);
    cbKontoInhaber->setObjectName(QStringLiteral("cbKontoInhaber"));
    cbBankbezeichnung = new QComboBox(pnlPage);
    cbBankbezeichnung->setObjectName(QStringLiteral("cbBankbezeichnung"));
    cbBankbezeichnung->setEditable(true);
    ElPopupButtonLoeschen = new QPushButton(QStringLiteral("&Löschen"), pnlPage);
    ElPopupButtonLoeschen->setObjectName(QStringLiteral("ElPopupButtonLoeschen"));
    flags->addWidget(cbEmpfaenger);
    flags->addWidget(cbKontoInhaber);
    flags->addWidget(new QLabel(QStringLiteral("Bankbezeichnung:"), pnlPage));
    flags->addWidget(cbBankbezeichnung, 1);
    flags->addWidget(ElPopupButtonLoeschen);
    v->addLayout(flags);
    // The signal toggled also fires when ShowPage sets the box; the m_laden test in Geaendert
    // keeps that from counting as an edit. The same holds for editTextChanged of the combo box.
    connect(cbEmpfaenger, &QCheckBox::toggled, this, [this] { Geaendert(); });
    // The signal clicked comes from the user only, so the setChecked(false) inside the handler
    // does not call it again.
    connect(cbKontoInhaber, &QCheckBox::clicked, this, &TFormAdressenDetails::cbKontoInhaberClick);
    connect(cbBankbezeichnung, &QComboBox::editTextChanged, this, [this] { Geaendert(); });
    connect(ElPopupButtonLoeschen, &QPushButton::clicked, this, &TFormAdressenDetails::ElPopupButtonLoeschenClick);

    Gruppen = new QStackedWidget(pnlPage);
    Gruppen->setObjectName(QStringLiteral("Gruppen"));
    // Bookings.
    GridBuchungen = new controls::TOutLookDBGrid(Gruppen);
    GridBuchungen->setObjectName(QStringLiteral("GridBuchungen"));
    GridBuchungen->SetOptions(controls::dgTitles | controls::dgColumnResize | controls::dgRowSelect | controls::dgAlwaysShowSelection);
    GridBuchungen->SetReadOnly(true);
    Gruppen->addWidget(GridBuchungen);
    // The grid row is used directly as the record number in m_buchungen, and a row beyond the
    // record count is ignored. The account number of the booking goes to the main action as its
    // parameter.
    connect(GridBuchungen, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        const TVXDataSet* d = m_buchungen.get();
        if (!d || i.row() >= d->RecordCount())
            return;
        const int konto = d->FieldAt(i.row(), d->FieldIndex(QStringLiteral("KontoID"))).AsInteger();
        RunMainAction(action::ShowBuchungscenter, konto);
    });
    // Private and business.
    cbPostPriv = new QCheckBox(QStringLiteral("Als Postanschrift verwenden"), this);
    cbPostPriv->setObjectName(QStringLiteral("cbPostPriv"));
    cbPostGesch = new QCheckBox(QStringLiteral("Als Postanschrift verwenden"), this);
    cbPostGesch->setObjectName(QStringLiteral("cbPostGesch"));
    // Builds groups 1 and 2 from the same table; the suffix completes the request key, so Strasse
    // becomes StrassePriv on the first page and StrasseGesch on the second.
    for (const QString& art : {QStringLiteral("Priv"), QStringLiteral("Gesch")}) {
        auto* seite = new QWidget(Gruppen);
        auto* fl = new QFormLayout(seite);
        for (const auto& p : kPostFelder) {
            QLineEdit* e = feld(QString::fromLatin1(p[0]) + art, seite);
            fl->addRow(QString::fromUtf8(p[1]), e);
            if (QByteArray(p[0]) == "Email" || QByteArray(p[0]) == "Webseite") {
                const bool email = QByteArray(p[0]) == "Email";
                e->installEventFilter(this);
                // Uses textChanged rather than textEdited, so that the link look also follows text
                // set by ShowPage.
                connect(e, &QLineEdit::textChanged, this, [this, e, email] { LinkAussehen(e, email); });
            }
        }
        QCheckBox* post = art == QLatin1String("Priv") ? cbPostPriv : cbPostGesch;
        post->setParent(seite);
        fl->addRow(QString(), post);
        Gruppen->addWidget(seite);
    }
    // The two postal boxes exclude each other.
    connect(cbPostPriv, &QCheckBox::clicked, this, [this](bool an) {
        // Sets the other box to the opposite, so clearing one selects the other and one of them
        // stays set. setChecked emits no clicked, therefore the two handlers do not call each
        // other in a loop.
        cbPostGesch->setChecked(!an);
        Geaendert();
    });
    connect(cbPostGesch, &QCheckBox::clicked, this, [this](bool an) {
        cbPostPriv->setChecked(!an);
        Geaendert();
    });
    // Bank connections.
    auto* bank = new QWidget(Gruppen);
    auto* bl = new QGridLayout(bank);
    // The arrays count from 0, while object names, captions and request keys count from 1: Blz[0]
    // is dxEditBLZ1 and is filled from BLZ1.
    for (int k = 0; k < 5; ++k) {
        Blz[k] = new QLineEdit(bank);
        Blz[k]->setObjectName(QStringLiteral("dxEditBLZ%1").arg(k + 1));
        Konto[k] = new QLineEdit(bank);
        Konto[k]->setObjectName(QStringLiteral("dxEditKontonummer%1").arg(k + 1));
        auto* suche = new QPushButton(QStringLiteral("…"), bank);
        suche->setObjectName(QStringLiteral("btnBankSuche%1").arg(k + 1));
        bl->addWidget(new QLabel(QStringLiteral("BLZ %1:").arg(k + 1), bank), k, 0);
        bl->addWidget(Blz[k], k, 1);
        bl->addWidget(suche, k, 2);
        bl->addWidget(new QLabel(QStringLiteral("Kontonummer:"), bank), k, 3);
        bl->addWidget(Konto[k], k, 4);
        connect(Blz[k], &QLineEdit::textEdited, this, [this] { Geaendert(); });
        connect(Konto[k], &QLineEdit::textEdited, this, [this] { Geaendert(); });
        // The button's handler captures this pointer by value, because the loop variable no longer
        // exists when the button is pressed.
        QLineEdit* ziel = Blz[k];
        connect(suche, &QPushButton::clicked, this, [this, ziel] {
            // Called explicitly because the setText below emits no textEdited and would leave the
            // store button disabled.
            Geaendert();
            if (const auto& s = ShellDienste().ExecBankAuswahl)
                ziel->setText(s(ziel->text()));
            else
                MsgBox(QStringLiteral("Die Banksuche ist nicht verfügbar."), mtInformation, mbOk);
        });
    }
    Gruppen->addWidget(bank);
    // Other: the allowances and the comment.
    auto* sonst = new QWidget(Gruppen);
    auto* sl = new QFormLayout(sonst);
    const char* const betragTitel[] = {"Freibetrag Kapital:", "Freibetrag Spek.:", "Werbungskostenpauschale:", "Steuersatz:"};
    for (int i = 0; i < 4; ++i) {
        Betraege[i] = new QLineEdit(sonst);
        Betraege[i]->setObjectName(QStringLiteral("dxEdit") + QString::fromLatin1(kBetraege[i]));
        Betraege[i]->setAlignment(Qt::AlignRight);
        connect(Betraege[i], &QLineEdit::textEdited, this, [this] { Geaendert(); });
        sl->addRow(QString::fromUtf8(betragTitel[i]), Betraege[i]);
    }
    Memo = new QPlainTextEdit(sonst);
    Memo->setObjectName(QStringLiteral("dxMemoKommentare"));
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        // At most 720 characters: four parts of 180.
        if (Memo->toPlainText().size() > 720) {
            QTextCursor c = Memo->textCursor();
            // Setting the text fires textChanged again; the nested call finds 720 characters or
            // fewer, skips this branch and ends. A pasted text of 800 characters keeps its first
            // 720, and the cursor is put at the end, since setPlainText would otherwise move it to
            // the start.
            Memo->setPlainText(Memo->toPlainText().left(720));
            c.setPosition(720);
            Memo->setTextCursor(c);
        }
        Geaendert();
    });
    sl->addRow(QStringLiteral("Kommentare:"), Memo);
    Gruppen->addWidget(sonst);
    // Documents.
    auto* dok = new documents::TFrameDokumente(Gruppen);
    FrameDokumente = dok;
    Gruppen->addWidget(dok);
    v->addWidget(Gruppen, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    ElPopupButtonUebernehmen = new QPushButton(QStringLiteral("Ü&bernehmen"), pnlPage);
    ElPopupButtonUebernehmen->setObjectName(QStringLiteral("ElPopupButtonUebernehmen"));
    connect(ElPopupButtonUebernehmen, &QPushButton::clicked, this, &TFormAdressenDetails::ElPopupButtonUebernehmenClick);
    unten->addWidget(ElPopupButtonUebernehmen);
    // The button row must remain the last item of the column: ShowPage inserts the chart at count
    // minus one, which places it directly above this row.
    v->addLayout(unten);
    m_buchungen = std::make_unique<TVXDataSet>();
}

// The grid is a child widget and is destroyed only after the members of this class. It must
// therefore let go of m_buchungen here, before the unique_ptr frees the data set.
TFormAdressenDetails::~TFormAdressenDetails()
{
    GridBuchungen->SetDataSet(nullptr);
    Page::Unregister(this);
}

// The single place where an edit enables the store button. While m_laden is set, signals caused by
// filling the widgets are ignored.
void TFormAdressenDetails::Geaendert()
{
    if (!m_laden)
        ElPopupButtonUebernehmen->setEnabled(true);
}

// Switches the page only; the work area still shows the former group as current until
// ArbeitsbereichGenerieren runs, which ShowPage and OnAnchor see to afterwards.
void TFormAdressenDetails::ShowGruppe(int gruppe)
{
    Gruppen->setCurrentIndex(gruppe);
    if (gruppe == 0)
        GridBuchungen->setFocus();
}

int TFormAdressenDetails::Gruppe() const { return Gruppen->currentIndex(); }

// Shows the given address. The id is stored first because BuchungenLaden binds m_adressId and the
// later store and delete actions work on it.
void TFormAdressenDetails::ShowPage(int adressId)
{
    SetCurrentFormName(QStringLiteral("FormAdressenDetails"));
    m_adressId = adressId;
    TDZOAdressen* a = Adressen();
    // The chart of the current year: report definition 26 for this address alone.
    auto* berichte = GlobalDzoAs<TDzoBerichte>(GlobalDzo::Berichte);
    if (GlobalDatabase && berichte && ShellDienste().AuswertungsFrame) {
        // The report's filter is written before the frame is created, because the frame is given
        // only the report number and not the address. For address 17 the column receives the text
        // (17).
        berichte->UpdateColumn(26, QStringLiteral("Empfaenger"), QStringLiteral("(%1)").arg(adressId));
        berichte->Refresh();
        // The chart of the formerly shown address is removed first, otherwise each call would add
        // another frame to the column. Deleting a null pointer on the first call is harmless.
        delete FrameAuswertung;
        FrameAuswertung = ShellDienste().AuswertungsFrame(pnlPage, 26, 4);
        if (FrameAuswertung) {
            FrameAuswertung->setObjectName(QStringLiteral("FrameAuswertung"));
            FrameAuswertung->setMaximumHeight(220);
            static_cast<QVBoxLayout*>(pnlPage->layout())->insertWidget(pnlPage->layout()->count() - 1, FrameAuswertung);
        }
    }
    ShowGruppe(0);
    tKeyValueBearbeitung rq, an;
    rq.AddString(QStringLiteral("Aktion"), QStringLiteral("Read"));
    rq.AddInteger(QStringLiteral("AdressId"), adressId);
    if (a)
        a->ExecuteAktion(rq, an);
    // An RC of 0 means that the address was read. Only then are the fields filled and a history
    // entry made.
    if (a && an.GetInteger(QStringLiteral("RC")) == 0) {
        // From here until the flag is cleared, the signals of check boxes, combo box and memo do
        // not count as edits, and a changed surname does not rebuild the work area.
        m_laden = true;
        dxEditBezeichnung->setText(an.GetString(QStringLiteral("SpeichernUnter")));
        for (auto it = Felder.cbegin(); it != Felder.cend(); ++it)
            it.value()->setText(an.GetString(it.key()));
        cbKontoInhaber->setChecked(an.GetInteger(QStringLiteral("Inhaber")) == 1);
        // One flag drives both boxes, which keeps them opposite from the start; Formular likewise
        // reads back only the business box.
        const bool gesch = an.GetBoolean(QStringLiteral("GeschPostAdresse"));
        cbPostGesch->setChecked(gesch);
        cbPostPriv->setChecked(!gesch);
        // The checked state is encoded as -1 here, unlike Inhaber above, where it is 1. Any other
        // value leaves the box empty.
        cbEmpfaenger->setChecked(an.GetInteger(QStringLiteral("Empfaenger")) == -1);
        for (int k = 0; k < 5; ++k) {
            Blz[k]->setText(an.GetString(QStringLiteral("BLZ%1").arg(k + 1)));
            Konto[k]->setText(an.GetString(QStringLiteral("Kontonummer%1").arg(k + 1)));
        }
        // The amounts are shown in German notation with two decimals: 1234.5 becomes 1.234,50. A
        // missing amount falls back to 0 and appears as 0,00.
        const QLocale de(QLocale::German, QLocale::Germany);
        for (int i = 0; i < 4; ++i)
            Betraege[i]->setText(de.toString(an.GetFloat(QString::fromLatin1(kBetraege[i]), 0), 'f', 2));
        // The comment is spread over four keys and joined without separators, so a blank or line
        // break at a seam has to be part of the stored text.
        Memo->setPlainText(an.GetString(QStringLiteral("Sonstiges")) + an.GetString(QStringLiteral("Sonstiges2")) +
                           an.GetString(QStringLiteral("Sonstiges3")) + an.GetString(QStringLiteral("Sonstiges4")));
        cbBankbezeichnung->clear();
        if (TDzoOnlineNamen* on = OnlineNamen()) {
            if (TVXDataSet* d = on->QtByAdressID(adressId))
                for (int r = 0; r < d->RecordCount(); ++r)
                    cbBankbezeichnung->addItem(d->FieldAt(r, d->FieldIndex(QStringLiteral("OnlineName"))).AsString());
        }
        // Filling an empty editable combo box selects its first entry, so the edit line is set
        // explicitly. It stays empty for address 1 and for an address without names; otherwise it
        // shows the first name.
        cbBankbezeichnung->setEditText(adressId == 1 || cbBankbezeichnung->count() == 0 ? QString() : cbBankbezeichnung->itemText(0));
        m_laden = false;
        BuchungenLaden();
        if (auto* dok = qobject_cast<documents::TFrameDokumente*>(FrameDokumente)) {
            // The frame is reused between addresses, so the filter of the previous one has to go
            // before the new one is added.
            dok->ClearFilter();
            dok->AddFilterAdresse(adressId);
            dok->Refresh(0);
        }
        // The history keeps the address id as a parameter and hands it back to the callback, which
        // opens the page through showForm. The callback captures nothing and so does not depend on
        // this form still existing.
        TObjHistory& h = Page::BeginEntry(QStringLiteral("Adressen"), [](qintptr p) { frmAdressenDetails::showForm(int(p)); });
        h.SetParam(adressId);
        h.AddHistory(pnlPage);
    }
    // The freshly shown state counts as unchanged. The work area is rebuilt after the fields are
    // filled, because it reads the surname and the current group.
    ElPopupButtonUebernehmen->setEnabled(false);
    GridBuchungen->setFocus();
    ArbeitsbereichGenerieren();
    ShowHelpTopic(QStringLiteral("Addressdetails"));
}

// Copies the bookings of m_adressId into m_buchungen, so the grid does not depend on the query,
// which ends with this method. The grid is detached first because its data set is about to be
// emptied; without an open database it stays detached.
void TFormAdressenDetails::BuchungenLaden()
{
    GridBuchungen->SetDataSet(nullptr);
    m_buchungen->Clear();
    if (!GlobalDatabase)
        return;
    std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
    // The left join keeps bookings whose account has no entry in KontoIntern; their account name
    // is then null. The address id is bound as a parameter rather than written into the text.
    entities::OpenBound(q.get(),
                        QStringLiteral("SELECT B.BuchungID, B.KontoID, B.Valuta, B.BetragEUR, B.Kategorie1, B.Verwendungszweck1bis8, K.Kontoname AS "
                                       "Inhaberkontoname FROM Buchung B LEFT JOIN KontoIntern K ON K.KontoID = B.KontoID WHERE B.Standort > 1 AND "
                                       "B.EmpfAdressID = :a AND B.SplittID = 0 ORDER BY B.Kategorie1"),
                        {entities::BindInt(QStringLiteral("a"), m_adressId)});
    const TVXDataSet* d = q->GetDataSet();
    // The field list is taken over first, then the values are appended row by row in field order.
    // Each cell must add exactly one value, nulls included, or all later values would slip into
    // the wrong column.
    m_buchungen->fields = d->fields;
    for (int r = 0; r < d->RecordCount(); ++r)
        for (int c = 0; c < int(d->fields.size()); ++c) {
            const TVXField f = d->FieldAt(r, c);
            switch (f.Kind()) {
            case TVXValue::Kind::Null:
                m_buchungen->AddNull();
                break;
            case TVXValue::Kind::Int:
            case TVXValue::Kind::Bool:
                m_buchungen->AddInt(f.AsInteger());
                break;
            case TVXValue::Kind::Float:
                m_buchungen->AddFloat(f.AsFloat());
                break;
            default:
                m_buchungen->AddText(f.AsString());
            }
        }
    m_buchungen->Loaded();
    const auto spalte = [](const char* feld, const char* titel, const char* format, int breite) {
        controls::TColumn c;
        c.FieldName = QString::fromLatin1(feld);
        c.Caption = QString::fromUtf8(titel);
        c.Format = QString::fromLatin1(format);
        c.Width = breite;
        c.ReadOnly = true;
        return c;
    };
    // Only five of the seven queried fields become columns. KontoID has none but must stay in the
    // query, since the double click reads it from the data set.
    GridBuchungen->SetDataSet(m_buchungen.get(), {spalte("Valuta", "Wertstellung", "D", 80), spalte("BetragEUR", "Betrag [€]", "BE", 80),
                                                          spalte("Kategorie1", "Kategorie", "T", 140),
                                                          spalte("Verwendungszweck1bis8", "Verwendungszweck", "T", 220),
                                                          spalte("Inhaberkontoname", "Kontoname", "T", 120)});
}

// Takes an unchecked snapshot of the widgets: texts are passed on as typed, amounts included.
// Checking and conversion are left to SpeicherAnfrage, so this method can be called at any time
// without side effects.
TAdressFormular TFormAdressenDetails::Formular() const
{
    TAdressFormular f;
    f.bezeichnung = dxEditBezeichnung->text();
    f.geschPost = cbPostGesch->isChecked();
    f.inhaber = cbKontoInhaber->isChecked();
    f.empfaenger = cbEmpfaenger->isChecked();
    f.bankbezeichnung = cbBankbezeichnung->currentText();
    for (auto it = Felder.cbegin(); it != Felder.cend(); ++it)
        f.texte.insert(it.key(), it.value()->text());
    for (int k = 0; k < 5; ++k) {
        f.blz[k] = Blz[k]->text();
        f.konto[k] = Konto[k]->text();
    }
    for (int i = 0; i < 4; ++i)
        f.betraege[i] = Betraege[i]->text();
    f.memo = Memo->toPlainText();
    return f;
}

// Stores the page. Nothing happens without an address store or a positive id.
void TFormAdressenDetails::ElPopupButtonUebernehmenClick()
{
    TDZOAdressen* a = Adressen();
    if (!a || m_adressId <= 0)
        return;
    const TAdressFormular f = Formular();
    QStringList meldungen;
    TSpeicherPruefung p;
    p.BlzGueltig = BlzGueltig;
    p.KontoOk = [](const QString& blz, const QString& konto) { return CheckKontoNr(blz, konto); };
    // SpeicherAnfrage gets the two bank checks as functions and collects a message for each
    // objection. The messages are shown one after another, but they do not stop the storing of the
    // request.
    const tKeyValueBearbeitung rq = SpeicherAnfrage(m_adressId, f, p, meldungen);
    for (const QString& m : meldungen)
        MsgBox(m, mtInformation, mbOk);
    // The bank designation does not travel in this step's request but goes to the online names
    // directly. It is trimmed both for the search and for the entry, and a name that FindName
    // already knows is not added again.
    if (!f.bankbezeichnung.trimmed().isEmpty())
        if (TDzoOnlineNamen* on = OnlineNamen())
            if (!on->FindName(f.bankbezeichnung.trimmed()))
                on->AddOnlineName(f.bankbezeichnung.trimmed(), m_adressId);
    tKeyValueBearbeitung an;
    a->ExecuteAktion(rq, an);
    ElPopupButtonUebernehmen->setEnabled(false);
}

// Deletes the name standing in the edit line, which need not be an entry of the list. After the
// confirmation this acts on the online names at once, without waiting for the store button; the
// list is then refilled from there, and its first name, if there is one, moves into the edit line.
void TFormAdressenDetails::ElPopupButtonLoeschenClick()
{
    const QString text = cbBankbezeichnung->currentText();
    if (text.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Wollen Sie die Bankbezeichnung ") + text + QStringLiteral(" wirklich löschen ?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    TDzoOnlineNamen* on = OnlineNamen();
    if (!on)
        return;
    on->DeleteName(m_adressId, text);
    cbBankbezeichnung->clear();
    if (TVXDataSet* d = on->QtByAdressID(m_adressId))
        for (int r = 0; r < d->RecordCount(); ++r)
            cbBankbezeichnung->addItem(d->FieldAt(r, d->FieldIndex(QStringLiteral("OnlineName"))).AsString());
    cbBankbezeichnung->setEditText(cbBankbezeichnung->count() > 0 ? cbBankbezeichnung->itemText(0) : QString());
}

// Runs after the box has already changed, so a refusal has to take the check mark back. One filled
// field among the five bank codes and five account numbers is enough to allow it; clearing the box
// needs no check.
void TFormAdressenDetails::cbKontoInhaberClick()
{
    if (m_laden)
        return;
    if (cbKontoInhaber->isChecked()) {
        bool leer = true;
        for (int k = 0; k < 5; ++k)
            leer = leer && Blz[k]->text().isEmpty() && Konto[k]->text().isEmpty();
        if (leer) {
            cbKontoInhaber->setChecked(false);
            MsgBox(QStringLiteral("Es existiert keine Bankverbindung zu dieser Adresse!\r\n\r\nDie Adresse kann nicht als Kontoinhaber gesetzt werden."),
                   mtInformation, mbOk);
            return;
        }
    }
    Geaendert();
}

// Underlines the field and colours it blue when its text passes as a link, and restores the page's
// normal text colour otherwise. The result is kept in the property pxLink, on which LinkOeffnen
// and the cursor choice in eventFilter rely.
void TFormAdressenDetails::LinkAussehen(QLineEdit* feld, bool email)
{
    const bool link = email ? IstEmailLink(feld->text()) : IstWebLink(feld->text());
    QFont f = feld->font();
    f.setUnderline(link);
    feld->setFont(f);
    QPalette p = feld->palette();
    p.setColor(QPalette::Text, link ? QColor(Qt::blue) : palette().color(QPalette::Text));
    feld->setPalette(p);
    feld->setProperty("pxLink", link);
}

void TFormAdressenDetails::LinkOeffnen(QLineEdit* feld)
{
    // The kind of link comes from the object name, which the constructor builds from the key:
    // dxEditEmailPriv is a mail field, dxEditWebseiteGesch is a web field. Renaming these objects
    // would change what is opened.
    const bool email = feld->objectName().contains(QLatin1String("Email"));
    if (!feld->property("pxLink").toBool())
        return;
    // Text from imported data opens only as a mail or web address, never as a program or file.
    const QUrl url = email ? MailAdresse(feld->text()) : WebAdresse(feld->text());
    if (url.isValid() && !url.isEmpty() && UrlOeffnen())
        UrlOeffnen()(url);
}

// Handles the designation and the four link fields; every event except a double click on a link
// field is also passed on to the base class.
bool TFormAdressenDetails::eventFilter(QObject* watched, QEvent* event)
{
    // A designation of 4 characters gets 23 blanks, one of 30 loses its last 3. setText emits no
    // textEdited, so leaving the field does not by itself enable the store button.
    if (watched == dxEditBezeichnung && event->type() == QEvent::FocusOut) {
        // 27 characters, filled with blanks (the store trims them).
        dxEditBezeichnung->setText(dxEditBezeichnung->text().left(27).leftJustified(27, QLatin1Char(' ')));
    } else if (auto* e = qobject_cast<QLineEdit*>(watched); e && Felder.key(e).contains(QRegularExpression(QStringLiteral("^(Email|Webseite)")))) {
        // The event is consumed even when the text is no link, so the usual word selection by
        // double click does not take place in these fields.
        if (event->type() == QEvent::MouseButtonDblClick) {
            LinkOeffnen(e);
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            e->setCursor(e->property("pxLink").toBool() ? Qt::PointingHandCursor : Qt::IBeamCursor);
    }
    return TPXForm::eventFilter(watched, event);
}

// Rebuilds the work area from scratch. It has to run after each change of the group or of the
// surname's emptiness, because the enabled states are computed only here.
void TFormAdressenDetails::ArbeitsbereichGenerieren()
{
    TObjArbeitsbereich& w = TObjArbeitsbereich::Instance();
    // The work area keeps the callback and may call it after the form is gone. The QPointer is
    // then null and the anchor is reported as not handled.
    QPointer<TFormAdressenDetails> self(this);
    w.Clear([self](QObject*, const QString& anchor, bool& handled) { handled = self && self->OnAnchor(anchor); }, this);
    w.AddItemEx(-1, QString(), QStringLiteral("Adresse"), true, 0);
    w.AddItemEnabled(40, QStringLiteral("m_NeueAdresse"), QStringLiteral("Neue Adresse"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Drucken / Exportieren"), true, 0);
    w.AddItemEnabled(64, QStringLiteral("m_ExOutlook"), QStringLiteral("Export nach Outlook"), true, true);
    w.AddItemEnabled(101, QStringLiteral("m_ExWord"), QStringLiteral("Word mit Briefkopf"), true,
                     !Felder.value(QStringLiteral("Nachname"))->text().isEmpty());
    w.AddItemEnabled(8, QStringLiteral("m_Adressen"), QStringLiteral("Adressübersicht"), true, true);
    w.AddItemEx(-1, QString(), QStringLiteral("Details"), true, 0);
    // The entry of the group on display is disabled, the other five can be chosen.
    for (int g = 0; g < 6; ++g)
        w.AddItemEnabled(0, QString::fromLatin1(kGruppenAnker[g]), QString::fromUtf8(kGruppenText[g]), true, Gruppe() != g);
    w.SetTitle(QStringLiteral("Empfänger"));
    w.Render();
}

// Carries out a click in the work area and returns false only for an unknown anchor. The
// comparison ignores case by lowering both sides, so new literals here must be written in lower
// case.
bool TFormAdressenDetails::OnAnchor(const QString& anchor)
{
    const QString a = anchor.toLower();
    bool bekannt = true;
    if (a == QLatin1String("m_neueadresse")) {
        // A result of 0 means that no address was created; the page then stays on the current one.
        const int neu = ExecNeueAdresse(this);
        if (neu > 0)
            ShowPage(neu);
    } else if (a == QLatin1String("m_exoutlook")) {
        if (const auto& ex = AdressDienste().KontakteExport)
            ex({m_adressId});
        else
            MsgBox(kNichtVerfuegbar + QStringLiteral("Export nach Outlook"), mtInformation, mbOk);
    } else if (a == QLatin1String("m_exword")) {
        BriefkopfErstellen(m_adressId);
    } else if (a == QLatin1String("m_adressen")) {
        ShowAdressListe(m_adressId);
        // Leaves early because the address list was called up, so this page does not redraw its
        // own work area afterwards.
        return true;
    } else {
        bekannt = false;
        for (int g = 0; g < 6; ++g)
            if (a == QString::fromLatin1(kGruppenAnker[g]).toLower()) {
                ShowGruppe(g);
                bekannt = true;
            }
    }
    if (!bekannt)
        return false;
    try {
        // The action may have replaced or hidden this page, so the area is redrawn only if this is
        // still the registered form and visible. A failure while redrawing is logged, and the
        // anchor still counts as handled.
        if (FormAdressenDetails() == this && pnlPage->isVisible())
            ArbeitsbereichGenerieren();
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFormAdressenDetails.OnAnchor"));
    }
    return true;
}

// Gives the form that the constructor registered with Page; the destructor takes it out again.
TFormAdressenDetails* FormAdressenDetails() { return Page::Form(); }

namespace frmAdressenDetails {

QWidget* generateForm() { return Page::Generate(); }

void destroyForm() { Page::Destroy(); }

// Entry point with an address id, also used by the history callback set in ShowPage.
void showForm(int adressId) { Page::Show(adressId); }

} // namespace frmAdressenDetails

} // namespace px::household
