/*
 * Shows the receipt pad as a dialog, works out net, VAT and gross from whichever amount was
 * entered, and prints the receipt. The entered fields go through LeseBetrag as whole cents into
 * AusNetto or AusBrutto; the result is kept in b, and Anzeigen writes it back to the amount
 * fields. A changed rate is recomputed from the net amount. For printing, Quittung gathers b, the
 * other fields and the issuer's address into one value. FormActivate takes the receipt number from
 * the user settings, and it is stored back only after a successful print.
 */
#include "payments/print/frmQuittung.h"

#include "base/MsgBox.h"
#include "base/NumberDate.h"
#include "data/database/uDzoDatabase.h"
#include "data/sql/uVXSqlBase.h"
#include "entities/settings/uObjUser.h"
#include "payments/print/uDrucker.h"
#include "platform/Clock.h"
#include "shell/global/uShellGlobals.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace px::payments {

namespace {

// With max 0 the line edit keeps Qt's own length limit; the cents fields pass 2.
QLineEdit* Feld(QWidget* parent, const char* name, int max = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (max > 0)
        e->setMaxLength(max);
    return e;
}

void KeinIntegerwert(const QString& text) { MsgBox(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text), mtError, mbOk); }

// Shared by the constructor and Label4Click, so that switching the form picture back on restores
// the same indent.
constexpr int kNummerVersatz = 16;

// The print dialog "Drucken" of the receipt: the current printer, OK or cancel.
bool DruckDialogQuittung(QWidget* owner)
{
    QDialog d(owner);
    d.setObjectName(QStringLiteral("FormDruckQuittung"));
    d.setWindowTitle(QStringLiteral("Drucken"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Drucken der Quittung an"), &d));
    // A set print file takes precedence over the printer. An index outside the printer list, or an
    // empty list, gives the fallback text instead of failing.
    const QString ziel = !DruckDatei().isEmpty() ? DruckDatei()
                                                  : DruckerNamen().value(ObjUser().Drucken().GetDruckerindex(), QStringLiteral("(kein Drucker)"));
    auto* name = new QLabel(ziel, &d);
    name->setObjectName(QStringLiteral("lblDrucker"));
    l->addWidget(name);
    auto* knoepfe = new QDialogButtonBox(&d);
    knoepfe->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("A&bbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(knoepfe);
    return d.exec() == QDialog::Accepted;
}

} // namespace

TFormQuittungMain::TFormQuittungMain(QWidget* parent) : shell::TPXForm(QStringLiteral("FormQuittungMain"), parent)
{
    setWindowTitle(QStringLiteral("Quittungsblock"));
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    haupt->addLayout(g);
    label6 = Feld(this, "label6");
    edSteuerNr = Feld(this, "edSteuerNr", 25);
    g->addWidget(new QLabel(QStringLiteral("Quittung"), this), 0, 0);
    auto* nummer = new QHBoxLayout;
    m_nummerVersatz = new QSpacerItem(kNummerVersatz, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    nummer->addSpacerItem(m_nummerVersatz);
    nummer->addWidget(new QLabel(QStringLiteral("Nr.:"), this));
    nummer->addWidget(label6, 1);
    g->addLayout(nummer, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Steuernr.:"), this), 1, 1);
    g->addWidget(edSteuerNr, 1, 2);
    Edit1 = Feld(this, "Edit1");
    Edit3 = Feld(this, "Edit3", 2);
    Edit7 = Feld(this, "Edit7");
    Edit8 = Feld(this, "Edit8", 2);
    Edit2 = Feld(this, "Edit2");
    Edit4 = Feld(this, "Edit4", 2);
    // The VAT amount is only ever computed, so its two fields take neither input nor focus.
    for (QLineEdit* e : {Edit7, Edit8}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    // The filter makes eventFilter see the keys and focus changes of the four fields that can be
    // typed into.
    for (QLineEdit* e : {Edit1, Edit3, Edit2, Edit4})
        e->installEventFilter(this);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 100);
    g->addWidget(new QLabel(QStringLiteral("Nettobetrag:"), this), 2, 0);
    g->addWidget(Edit1, 2, 1);
    g->addWidget(Edit3, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("EUR"), this), 2, 3);
    g->addWidget(new QLabel(QStringLiteral("MwSt,%:"), this), 3, 0);
    g->addWidget(SpinEdit1, 3, 1);
    g->addWidget(Edit7, 4, 1);
    g->addWidget(Edit8, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Gesamtbetrag:"), this), 5, 0);
    g->addWidget(Edit2, 5, 1);
    g->addWidget(Edit4, 5, 2);
    g->addWidget(new QLabel(QStringLiteral("EUR"), this), 5, 3);
    Edit9 = Feld(this, "Edit9");
    Edit9->setReadOnly(true);
    g->addWidget(Edit9, 6, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Gesamtbetrag in Worten (EUR)"), this), 7, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cent wie oben"), this), 7, 2);
    Edit5 = new QComboBox(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setEditable(true);
    g->addWidget(Edit5, 8, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("von"), this), 9, 0);
    Edit6 = Feld(this, "Edit6");
    g->addWidget(Edit6, 10, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("für"), this), 11, 0);
    Label25 = new QLabel(this);
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    g->addWidget(Label25, 12, 1);
    g->addWidget(DateEdit1, 12, 2);
    g->addWidget(new QLabel(QStringLiteral("dankend erhalten"), this), 13, 0);
    g->addWidget(new QLabel(QStringLiteral("Ort"), this), 13, 1);
    g->addWidget(new QLabel(QStringLiteral("Datum"), this), 13, 2);
    Label27 = new QLabel(this);
    Label28 = new QLabel(this);
    Label29 = new QLabel(this);
    Label30 = new QLabel(this);
    g->addWidget(Label27, 14, 0, 1, 2);
    g->addWidget(Label28, 15, 0, 1, 2);
    g->addWidget(Label29, 16, 0);
    g->addWidget(Label30, 16, 1);
    g->addWidget(new QLabel(QStringLiteral("Stempel/Unterschrift des Empfängers"), this), 16, 2);
    auto* knoepfe = new QHBoxLayout;
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFixedSize(12, 12);
    Label4->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the mouse press is caught in eventFilter.
    Label4->installEventFilter(this);
    knoepfe->addWidget(Label4, 0, Qt::AlignBottom);
    knoepfe->addStretch();
    TransparentButton3 = new QPushButton(QStringLiteral("&Ok"), this);
    TransparentButton1 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    TransparentButton3->setObjectName(QStringLiteral("TransparentButton3"));
    TransparentButton1->setObjectName(QStringLiteral("TransparentButton1"));
    knoepfe->addWidget(TransparentButton3);
    knoepfe->addWidget(TransparentButton1);
    haupt->addLayout(knoepfe);

    // Start values: the rate in force, today, the payers of the address book.
    DateEdit1->setDate(platform::now().date());
    // The general rate is remembered apart from the spin box, so that DatumGeaendert can later
    // tell a rate set by the user from the one filled in here.
    m_regelsatz = MwStSatzAm(DateEdit1->date());
    SpinEdit1->setValue(m_regelsatz);
    Edit1->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("00"));
    Edit2->setText(QStringLiteral("0"));
    Edit4->setText(QStringLiteral("00"));
    if (GlobalDatabase) {
        std::unique_ptr<TVXSqlBase> q(GlobalDatabase->CreateSql());
        // The NULL test is needed because in SQL a comparison with NULL is not true; with
        // Inhaber<>1 alone, addresses without a value there would be missing.
        q->SetSqlText(QStringLiteral("SELECT SpeichernUnter FROM Adressen WHERE Inhaber IS NULL OR Inhaber<>1 ORDER BY SpeichernUnter"));
        q->Open();
        for (TVXDataSet* d = q->GetDataSet(); !d->Eof(); d->Next())
            Edit5->addItem(d->Field(0).AsString());
        // The first payer is preselected; with no addresses the index is -1, and a name can still
        // be typed because the box is editable.
        Edit5->setCurrentIndex(Edit5->count() > 0 ? 0 : -1);
    }
    Anzeigen();
    FormActivate();

    // The slots are connected after the start values are set, so filling the fields neither
    // recomputes amounts nor applies the rate rule of DatumGeaendert.
    connect(Edit1, &QLineEdit::editingFinished, this, &TFormQuittungMain::Edit1Exit);
    connect(Edit3, &QLineEdit::editingFinished, this, &TFormQuittungMain::Edit1Exit);
    connect(Edit2, &QLineEdit::editingFinished, this, &TFormQuittungMain::Edit2Exit);
    connect(Edit4, &QLineEdit::editingFinished, this, &TFormQuittungMain::Edit2Exit);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFormQuittungMain::SpinEdit1Change);
    connect(DateEdit1, &QDateEdit::dateChanged, this, &TFormQuittungMain::DatumGeaendert);
    // The lambda drops the bool that clicked carries. Connected directly, that value (false for a
    // plain button) would arrive as mitDialog and the print dialog would be skipped.
    connect(TransparentButton3, &QPushButton::clicked, this, [this] { TransparentButton3Click(); });
    connect(TransparentButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs at the end of the constructor and again after each successful print. It needs the labels to
// exist already, and it replaces a number typed into label6 with the one from the settings.
void TFormQuittungMain::FormActivate()
{
    label6->setText(QuittungsNummerText(ObjUser().GetQuittungsNummer()));
    m_aussteller = EigeneAdresse(GlobalDatabase);
    Label25->setText(m_aussteller.Ort);
    Label27->setText(m_aussteller.Name.trimmed());
    Label28->setText(m_aussteller.Strasse);
    Label29->setText(m_aussteller.PLZ);
    Label30->setText(m_aussteller.Ort);
}

// Writes all amounts from b, which holds cents. setText does not emit editingFinished, so this
// cannot start another recomputation. The amount in words gets whole euros only: 11950 is passed
// on as 119, and the cents are left to the figures above.
void TFormQuittungMain::Anzeigen()
{
    Edit1->setText(Euro(b.Netto));
    Edit3->setText(Cent(b.Netto));
    Edit7->setText(Euro(b.MwSt));
    Edit8->setText(Cent(b.MwSt));
    Edit2->setText(Euro(b.Brutto));
    Edit4->setText(Cent(b.Brutto));
    Edit9->setText(ZahlInWorten(b.Brutto / 100));
}

// Joins the two fields into cents: "12" and "05" give 1205. The cents text is read as a plain
// number, so "5" means 5 cents, not 50. The first field that fails brings up one message, and the
// output value is then left untouched.
bool TFormQuittungMain::LeseBetrag(const QLineEdit* euro, const QLineEdit* cent, std::int64_t& cents) const
{
    bool ok = false;
    const int e = euro->text().toInt(&ok);
    if (!ok) {
        KeinIntegerwert(euro->text());
        return false;
    }
    const int c = cent->text().toInt(&ok);
    if (!ok || c < 0) {
        KeinIntegerwert(cent->text());
        return false;
    }
    // Widened before multiplying, because 30000000 euros times 100 would already exceed a 32-bit
    // int.
    cents = std::int64_t(e) * 100 + c;
    return true;
}

// A field that does not hold a whole number stops the recomputation; the others keep their values.
void TFormQuittungMain::Edit1Exit()
{
    // The message box takes the focus and would finish the edit a second time.
    if (m_imExit)
        return;
    // The rollback clears the flag on every way out, including the early return after a refused
    // number; otherwise later edits would be ignored.
    const QScopedValueRollback<bool> imExit(m_imExit, true);
    // eventFilter empties a field showing "0" when it gets the focus, so leaving it without typing
    // has to put the zero back.
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    std::int64_t netto = 0;
    if (!LeseBetrag(Edit1, Edit3, netto))
        return;
    b = AusNetto(netto, SpinEdit1->value());
    Anzeigen();
}

// Counterpart of Edit1Exit with the gross amount as the base. Both share m_imExit, so a message
// box opened by one of them cannot set off the other either.
void TFormQuittungMain::Edit2Exit()
{
    if (m_imExit)
        return;
    const QScopedValueRollback<bool> imExit(m_imExit, true);
    if (Edit2->text().isEmpty())
        Edit2->setText(QStringLiteral("0"));
    std::int64_t brutto = 0;
    if (!LeseBetrag(Edit2, Edit4, brutto))
        return;
    b = AusBrutto(brutto, SpinEdit1->value());
    Anzeigen();
}

// Switches the drawn form background on or off and moves the number label with it. A spacer
// resized after being added takes effect only once the layout is invalidated, and update()
// requests the repaint.
void TFormQuittungMain::Label4Click()
{
    m_bild = !m_bild;
    m_nummerVersatz->changeSize(m_bild ? kNummerVersatz : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    layout()->invalidate();
    update();
}

void TFormQuittungMain::paintEvent(QPaintEvent* event)
{
    shell::TPXForm::paintEvent(event);
    if (!m_bild)
        return;
    // The pale printed receipt form under the fields.
    QPainter p(this);
    // Drawn on the dialog's own surface, so the child widgets appear on top. In a dialog 400
    // pixels high the frame runs from 6 to 392 and the lines lie at 30, 54 and so on up to 390.
    const QRect r = rect().adjusted(6, 6, -7, -7);
    p.fillRect(r, QColor(255, 253, 235));
    p.setPen(QPen(QColor(200, 190, 150), 1));
    p.drawRect(r);
    for (int y = r.top() + 24; y < r.bottom(); y += 24)
        p.drawLine(r.left() + 8, y, r.right() - 8, y);
}

// Keeps the net amount and derives VAT and gross anew, even if the gross amount was the one typed
// in.
void TFormQuittungMain::SpinEdit1Change() { Edit1Exit(); }

void TFormQuittungMain::DatumGeaendert()
{
    // The general rate follows the receipt's day; a rate the user set (a reduced one) stays.
    const int satz = MwStSatzAm(DateEdit1->date());
    // The spin box is compared with the previous general rate. If that was 19 and the new day
    // gives 16, a box showing 19 changes to 16, while one showing 7 stays. setValue also
    // recomputes the amounts through SpinEdit1Change.
    if (SpinEdit1->value() == m_regelsatz && satz != m_regelsatz)
        SpinEdit1->setValue(satz);
    // Stored last, since the comparison above needs the old rate, and stored even when the user's
    // own rate stays.
    m_regelsatz = satz;
}

bool TFormQuittungMain::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (watched == Label4 && event->type() == QEvent::MouseButtonPress) {
        Label4Click();
        return true;
    }
    // Clears the zero so that typing does not append to it; the event itself still goes on to the
    // field.
    if (e && event->type() == QEvent::FocusIn && (e == Edit1 || e == Edit2) && e->text() == QLatin1String("0"))
        e->clear();
    if (e && event->type() == QEvent::KeyPress) {
        // Digits only in the amount fields.
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Arrow keys carry no text and Backspace a control character, so both pass. A minus sign
        // or comma is swallowed. Text pasted in is not checked here but when LeseBetrag converts
        // it.
        if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit())
            return true;
    }
    return shell::TPXForm::eventFilter(watched, event);
}

// The amounts come from b and not from the fields, so they are those of the last successful
// recomputation. The place is the issuer's, as shown in Label25.
TQuittung TFormQuittungMain::Quittung() const
{
    TQuittung q;
    q.Nummer = label6->text();
    q.SteuerNr = edSteuerNr->text();
    q.Zahler = Edit5->currentText();
    q.Zweck = Edit6->text();
    q.Ort = Label25->text();
    q.Datum = formatDate(DateEdit1->date());
    q.Satz = SpinEdit1->value();
    q.Betraege = b;
    q.Aussteller = m_aussteller;
    return q;
}

// Returns true only when the page was printed. A number that is not whole, a cancelled dialog or a
// print error each return false before the settings are touched, so the number is not used up.
bool TFormQuittungMain::TransparentButton3Click(bool mitDialog)
{
    bool ok = false;
    const qlonglong nummer = label6->text().toLongLong(&ok);
    if (!ok) {
        KeinIntegerwert(label6->text());
        return false;
    }
    // Without a printer the print dialog with its PDF file takes the place of the printer's name.
    const bool ohneDrucker = DruckDatei().isEmpty() && DruckerNamen().isEmpty();
    if (mitDialog && !ohneDrucker && !DruckDialogQuittung(this))
        return false;
    // Taken once after the dialog, so the drawing callback works on a fixed copy and not on the
    // live fields.
    const TQuittung q = Quittung();
    QString fehler;
    if (!DruckeSeite(ObjUser().Drucken().GetDruckerindex(), QStringLiteral("Quittung"),
                     [&](QPainter& p, QPaintDevice& g) { QuittungZeichnen(p, g, q); }, &fehler)) {
        DruckFehlerZeigen(fehler);
        return false;
    }
    // A printed receipt uses its number up.
    ObjUser().SetQuittungsNummer(int(nummer));
    ObjUser().Speichern();
    // Shows the number now held by the settings; the window stays open for the next receipt, with
    // payer and amounts left as they are.
    FormActivate();
    return true;
}

// Blocks until the window is closed; several receipts can be printed in one session.
void ExecQuittungsblock()
{
    TFormQuittungMain dlg(shell::MainWindow());
    dlg.exec();
}

} // namespace px::payments
