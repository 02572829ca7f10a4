/*
 * Lets the user choose a print template and shift its print position, or choose colour for the
 * general sheet. Fuellen loads the model m and copies it into the controls; after that the
 * controls' signals write each change into m, and btnOKClick hands m the settings to store. While
 * m_fuellen is set, the handlers that write to m do nothing, so filling the controls cannot
 * overwrite what was just loaded.
 */
#include "payments/print/frmUeberAuswahl.h"

#include "base/MsgBox.h"
#include "data/database/uDzoDatabase.h"
#include "entities/settings/uObjUser.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace px::payments {

TUeberAuswahlForm::TUeberAuswahlForm(QWidget* parent) : shell::TPXForm(QStringLiteral("UeberAuswahlForm"), parent)
{
    setWindowTitle(QStringLiteral("Vorlageauswahl"));
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new QLabel(QStringLiteral("Wählen Sie bitte die Vorlage für Ihren Druck aus der Liste aus:"), this));
    HerstellerCbox = new QComboBox(this);
    HerstellerCbox->setObjectName(QStringLiteral("HerstellerCbox"));
    haupt->addWidget(HerstellerCbox);
    Seiten = new QStackedWidget(this);
    haupt->addWidget(Seiten);

    auto* korrektur = new QWidget(Seiten);
    korrektur->setObjectName(QStringLiteral("Tab95Sheet1"));
    auto* g = new QGridLayout(korrektur);
    const auto edit = [&](const char* name) {
        auto* e = new QSpinBox(korrektur);
        e->setObjectName(QString::fromLatin1(name));
        // The box itself accepts -100 to 100; the limit kGrenze comes in through the slider in the
        // handlers below.
        e->setRange(-100, 100);
        // Without the filter the arrow keys would step the box itself instead of moving the
        // sliders.
        e->installEventFilter(this);
        return e;
    };
    EditX = edit("EditX");
    EditY = edit("EditY");
    g->addWidget(new QLabel(QStringLiteral("X-Korrektur:"), korrektur), 0, 0);
    g->addWidget(EditX, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("(mm)"), korrektur), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Y-Korrektur:"), korrektur), 1, 0);
    g->addWidget(EditY, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("(mm)"), korrektur), 1, 2);
    auto* hinweis = new QLabel(QStringLiteral("Anpassung der Ausgabe, falls die Vorlage beim drucken mit Versatz bedruckt wird."), korrektur);
    hinweis->setWordWrap(true);
    g->addWidget(hinweis, 2, 0, 1, 3);
    K_TRACKX = new QSlider(Qt::Horizontal, korrektur);
    K_TRACKY = new QSlider(Qt::Vertical, korrektur);
    // A vertical slider has its minimum at the bottom; inverted, a larger Y moves the handle down,
    // the same way the preview moves.
    K_TRACKY->setInvertedAppearance(true);
    for (QSlider* s : {K_TRACKX, K_TRACKY}) {
        s->setRange(-TVorlagenAuswahl::kGrenze, TVorlagenAuswahl::kGrenze);
        s->setSingleStep(1);
        s->installEventFilter(this);
    }
    K_TRACKX->setObjectName(QStringLiteral("K_TRACKX"));
    K_TRACKY->setObjectName(QStringLiteral("K_TRACKY"));
    // The preview: the printout lying on the template, moved by the correction.
    auto* vorlage = new QLabel(korrektur);
    vorlage->setFixedSize(140, 100);
    vorlage->setFrameShape(QFrame::Box);
    vorlage->setText(QStringLiteral("Vorlage"));
    vorlage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A child of the template label, so it moves in that label's coordinates and is cut off at its
    // edge.
    ImageOffset = new QLabel(QStringLiteral("Ausdruck"), vorlage);
    ImageOffset->setObjectName(QStringLiteral("ImageOffset"));
    ImageOffset->setFrameShape(QFrame::Box);
    // The corner 24, 24 is the position for no correction. Vorschau adds to the same numbers, so
    // the two places have to change together.
    ImageOffset->setGeometry(24, 24, 80, 40);
    g->addWidget(K_TRACKX, 3, 1, 1, 2);
    g->addWidget(K_TRACKY, 4, 0);
    g->addWidget(vorlage, 4, 1, 1, 2);
    // The order of adding counts: this page gets index 0 and the colour page index 1, as
    // SeiteZeigen expects.
    Seiten->addWidget(korrektur);

    auto* farbe = new QWidget(Seiten);
    farbe->setObjectName(QStringLiteral("Tab95Sheet2"));
    auto* fl = new QVBoxLayout(farbe);
    auto* ft = new QLabel(QStringLiteral("Hier können Sie festlegen ob der Ausdruck in Farbe oder Schwarzweiss erfolgen soll!"), farbe);
    ft->setWordWrap(true);
    fl->addWidget(ft);
    auto* gruppe = new QGroupBox(QStringLiteral("Ausdruck"), farbe);
    auto* gl = new QHBoxLayout(gruppe);
    RBSW = new QRadioButton(QStringLiteral("S/W"), gruppe);
    RB16F = new QRadioButton(QStringLiteral("Farbe"), gruppe);
    RBSW->setObjectName(QStringLiteral("RBSW"));
    RB16F->setObjectName(QStringLiteral("RB16F"));
    gl->addWidget(RBSW);
    gl->addWidget(RB16F);
    fl->addWidget(gruppe);
    fl->addStretch();
    Seiten->addWidget(farbe);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnOK = new QPushButton(QStringLiteral("&Ok"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnAbbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbrechen);
    haupt->addLayout(knoepfe);

    connect(HerstellerCbox, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Adding the first entry already makes index 0 current; without this check that would
        // replace the selection Laden has just set.
        if (m_fuellen)
            return;
        m.Waehlen(i);
        SeiteZeigen();
    });
    // The slider does not write to the model itself; it sets the box, whose handler does. Dragged
    // to 5, it sets EditX to 5, which calls SetX(5) and sets the slider to 5 again. Setting a
    // value already present emits nothing, so the circle ends there.
    connect(K_TRACKX, &QSlider::valueChanged, this, [this](int v) {
        EditX->setValue(v);
        Vorschau();
    });
    connect(K_TRACKY, &QSlider::valueChanged, this, [this](int v) {
        EditY->setValue(v);
        Vorschau();
    });
    // An edit sets its track bar, which keeps the value inside its range and writes it back.
    connect(EditX, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_fuellen)
            return;
        m.SetX(v);
        // The slider takes m.X and not v, so whatever SetX made of the value is what gets shown.
        K_TRACKX->setValue(m.X);
        EditX->setValue(K_TRACKX->value());
    });
    connect(EditY, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_fuellen)
            return;
        m.SetY(v);
        K_TRACKY->setValue(m.Y);
        EditY->setValue(K_TRACKY->value());
    });
    // toggled fires for the button going off as well as for the one going on; checking an leaves
    // one write per change.
    connect(RBSW, &QRadioButton::toggled, this, [this](bool an) {
        if (!m_fuellen && an)
            m.SetFarbe(false);
    });
    connect(RB16F, &QRadioButton::toggled, this, [this](bool an) {
        if (!m_fuellen && an)
            m.SetFarbe(true);
    });
    connect(btnOK, &QPushButton::clicked, this, &TUeberAuswahlForm::btnOKClick);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// May be called without showing the dialog, and again for another kind, since it clears the list
// first.
void TUeberAuswahlForm::Fuellen(int art)
{
    m_fuellen = true;
    m.Laden(GlobalDatabase, ObjUser(), art);
    HerstellerCbox->clear();
    for (const TVorlageZeile& z : m.Zeilen)
        HerstellerCbox->addItem(z.Bezeichnung);
    HerstellerCbox->setCurrentIndex(m.Auswahl);
    // The guard keeps these zeros out of the model: the box handlers return early, so m.X and m.Y
    // keep what Laden gave them.
    K_TRACKX->setValue(0);
    K_TRACKY->setValue(0);
    EditX->setValue(0);
    EditY->setValue(0);
    (m.Farbe ? RB16F : RBSW)->setChecked(true);
    m_fuellen = false;
    // The handler that normally switches the page was blocked during filling, and a slider already
    // at 0 emits nothing, so page and preview are brought up to date here.
    SeiteZeigen();
    Vorschau();
}

void TUeberAuswahlForm::Execute(int art)
{
    Fuellen(art);
    exec();
}

void TUeberAuswahlForm::SeiteZeigen() { Seiten->setCurrentIndex(m.IstStandard() ? 1 : 0); }

// One step is one pixel: a correction of 5 and -3 puts the printout at 29, 21.
void TUeberAuswahlForm::Vorschau() { ImageOffset->move(24 + K_TRACKX->value(), 24 + K_TRACKY->value()); }

// Without a selection the message appears and the dialog stays open. Unchanged and saved both
// close it in the same way, so a caller has to look at the settings to learn what was chosen.
void TUeberAuswahlForm::btnOKClick()
{
    switch (m.Ok(GlobalDatabase, ObjUser())) {
    case TVorlagenAuswahl::TOk::KeineAuswahl:
        MsgBox(kVorlageWaehlen, mtInformation, mbOk);
        return;
    case TVorlagenAuswahl::TOk::Unveraendert:
    case TVorlagenAuswahl::TOk::Gespeichert:
        accept();
        return;
    }
}

bool TUeberAuswahlForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return shell::TPXForm::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool vertikal = key == Qt::Key_Up || key == Qt::Key_Down;
    // For any key other than the arrows this gives -1, but it is not used then, as both axis flags
    // are false.
    const int schritt = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
    // In the edits every arrow key moves a track bar; on a track bar the other axis' keys move the other one.
    const bool imEdit = watched == EditX || watched == EditY;
    // Down in EditX raises K_TRACKY from 4 to 5, and its handler carries the 5 on to EditY. A
    // slider's own axis is not caught here, so Qt moves it as usual. Returning true keeps the box
    // from stepping as well.
    if ((imEdit || watched == K_TRACKX) && vertikal) {
        K_TRACKY->setValue(K_TRACKY->value() + schritt);
        return true;
    }
    if ((imEdit || watched == K_TRACKY) && horizontal) {
        K_TRACKX->setValue(K_TRACKX->value() + schritt);
        return true;
    }
    return shell::TPXForm::eventFilter(watched, event);
}

void ExecVorlagenAuswahl(int art, QWidget* owner)
{
    TUeberAuswahlForm dlg(owner);
    dlg.Execute(art);
}

} // namespace px::payments
