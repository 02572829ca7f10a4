#pragma once
// What the loan calculators (mortgage and repayment loan, interest-only loan, insurance-backed loan)
// share: the controls bound to the working copy, the name, institute and purpose rows, the payout
// page with its commitment-interest tool, the overview's value grid, Enter moving on as Tab does,
// and the runner that hands the edited copy back on OK only.
#include "base/MsgBox.h"
#include "financing/calculators/forms/ZweckAuswahl.h"
#include "financing/calculators/forms/uKopieFelder.h"
#include "financing/calculators/payouts/TeilZGrid.h"
#include "financing/calculators/payouts/uTeilZRaster.h"
#include "financing/engine/uFinanzSettings.h"
#include "shell/global/uPXForm.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QPlainTextEdit;
class QTabWidget;

namespace px {

namespace controls {
class TFloatEdit;
}

// The due-date positions of the loan forms' lists.
extern const QStringList kDarlehenTermine;
// A day number as a date; 0 and below is no date.
QDate DarlehenDatum(double day);

// A window of pages at `breite` x `hoehe`, wider (tabs above or below) or taller (tabs at a side)
// where its page control's tabs need it: every tab stands with its whole caption, none behind the
// tab bar's scroll buttons.
void GroesseFuerReiter(QWidget* fenster, QTabWidget* seiten, int breite, int hoehe);

// Adds caption rows to a grid: the caption in column 0, up to three widgets beside it.
struct TFormZeilen {
    QWidget* Seite;
    QGridLayout* Raster;
    int Zeile = 0;
    void operator()(const QString& caption, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr);
};

class TDarlehenFormBasis : public shell::TPXForm {
    Q_OBJECT
public:
    // Overview values by caption ("Effektivzins", "Anfangsrate/" ...).
    QLabel* Wert(const QString& caption) const;

    QLineEdit* EDBezeichnung = nullptr;
    QLineEdit* EDInsitut = nullptr;
    controls::TFloatEdit* EDNominalBetrag = nullptr;
    controls::TFloatEdit* EDNominalZins = nullptr;
    controls::TFloatEdit* EDBereitstellungsZinsen = nullptr;
    controls::TFloatEdit* EDTeilZuschlag = nullptr;
    controls::TFloatEdit* EDTeilZinsZuschlag = nullptr;
    QDateEdit* DPZinsfreieMonate = nullptr;
    QComboBox* cbBereitZinsAt = nullptr;
    // Commitment interest in detail, and the term dialog beside "Zinsfrei bis" (not every form).
    QPushButton* TransparentButton9 = nullptr;
    QPushButton* TransparentButton6 = nullptr;
    TTeilZGrid* TeilZ = nullptr;
    QPlainTextEdit* Info1Memo = nullptr;
    QPushButton* btnLaden = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;

protected:
    TDarlehenFormBasis(const QString& name, QWidget* parent);

    // Runs every refresh of the controls with `m_schreibt` set.
    void anzeigeSchreiben();
    // Page `index` of the page control, when it is not shown already.
    void seiteZeigen(QTabWidget* seiten, int index);
    // The first page shown without the work of a page change (a block was just loaded).
    void ersteSeite(QTabWidget* seiten);
    // A new page with a word-wrapped explanation on top (none when empty); its layout.
    QVBoxLayout* textSeite(QWidget*& seite, const QString& einleitung);
    // A narrow "..." button beside a field.
    QPushButton* werkzeug(QWidget* seite, const QString& name, const QString& hinweis);
    // "OK" and "Abbrechen" at the end of the row; OK runs `ok` (and is the default button when asked),
    // Abbrechen rejects.
    void okAbbrechen(QHBoxLayout* fuss, const QString& okText, const QString& abbrechenText, std::function<void()> ok, bool standard = true);
    // The overview's value grid from row `zeile` on: captions in two column pairs, values right-aligned
    // (object names "Wert_" and, with `captionNamen`, "Cap_" plus the caption); the next free row.
    int werteRaster(QWidget* seite, QGridLayout* g, int zeile, const QStringList& links, const QStringList& rechts, bool captionNamen = false);
    void setzeWert(const QString& caption, const QString& text);
    // A caption and a value label (object name `name`) in row `zeile`, which moves on; the value label.
    QLabel* wertZeile(QWidget* seite, QGridLayout* g, int& zeile, const QString& caption, const QString& name, int spalten = 1);
    // A label across the first four columns, as the overview shows its result line.
    QLabel* ergebnisZeile(QWidget* seite, QGridLayout* g, int zeile, const QString& name, const QString& caption);
    // Enter moves to the next control as Tab does, except in the tables and on the listed controls.
    bool enterAlsTab(QObject* o, QEvent* e, std::initializer_list<QWidget*> tabellen, std::initializer_list<QWidget*> ausgenommen);
    // The commitment-interest dialog over the payout rows with an amount: the form steps aside meanwhile.
    void bereitstellungszinsen(const TTeilZRaster& teil, double vertrag, int zinsfreieMonate, double zins, double zuschlag);
    // The payout table's rows as the grid holds them, normalised by `normalisieren`, back in the grid.
    void teilHolen(TTeilZRaster& teil, const std::function<void()>& normalisieren);

    std::vector<std::function<void()>> m_anzeige;
    bool m_schreibt = false;
    // Set while the form itself changes the page.
    bool m_seiteSelbst = false;

private:
    std::vector<std::pair<QString, QLabel*>> m_werte;
};

// The controls bound to a field of the logic's working copy. A number or box may name a coupling of
// the logic (`Logik::Feld`), a date or list a date rule (`Regel`, run through the logic's
// `SyncDates` or `UpdateTermine`).
template <class Block, class L, class Regel>
class TDarlehenForm : public TDarlehenFormBasis {
public:
    using Feld = typename L::Feld;

    L& Logik() { return m_logik; }
    // The working copy after OK; empty before.
    std::unique_ptr<Block> Ergebnis() { return std::move(m_ergebnis); }

protected:
    template <class... A>
    TDarlehenForm(const QString& name, QWidget* parent, A&&... logik) : TDarlehenFormBasis(name, parent), m_logik(std::forward<A>(logik)...)
    {
    }

    // The form's full refresh from the working copy.
    virtual void anzeigen() = 0;

    controls::TFloatEdit* zahl(const QString& name, int vorkomma, int nachkomma, double Block::*feld, std::optional<Feld> kopplung = std::nullopt)
    {
        return m_felder.Zahl(name, vorkomma, nachkomma, feld, folge(kopplung));
    }
    QCheckBox* box(const QString& name, const QString& caption, bool Block::*feld, std::optional<Feld> kopplung = std::nullopt)
    {
        return m_felder.Box(name, caption, feld, folge(kopplung));
    }
    QDateEdit* datum(const QString& name, double Block::*feld, std::optional<Regel> regel)
    {
        return m_felder.Datum(name, feld, folge(regel));
    }
    QComboBox* liste(const QString& name, const QStringList& items, std::uint8_t Block::*feld, std::optional<Regel> regel)
    {
        return m_felder.Liste(name, items, feld, folge(regel));
    }

    // A text field of the working copy, cut to `laenge`.
    QLineEdit* text(QWidget* seite, const QString& name, QString Block::*feld, int laenge)
    {
        auto* e = new QLineEdit(seite);
        e->setObjectName(name);
        e->setMaxLength(laenge);
        connect(e, &QLineEdit::textEdited, this, [this, feld, laenge](const QString& t) { m_logik.Kopie().*feld = t.left(laenge); });
        m_anzeige.push_back([this, e, feld] {
            if (!e->hasFocus())
                e->setText(m_logik.Kopie().*feld);
        });
        return e;
    }

    // "Bezeichnung", "Institut" and "Zweck" as the first rows; the purpose list comes back.
    QComboBox* kopfZeilen(TFormZeilen& zeile, int nameLaenge)
    {
        EDBezeichnung = text(zeile.Seite, QStringLiteral("EDBezeichnung"), &Block::Bezeichnung, nameLaenge);
        EDInsitut = text(zeile.Seite, QStringLiteral("EDInsitut"), &Block::Institut, 50);
        QComboBox* zweck = ZweckAuswahl(zeile.Seite);
        connect(zweck, &QComboBox::currentTextChanged, this, [this](const QString& t) {
            if (!m_schreibt)
                m_logik.Kopie().Verwendungszweck = t.left(255);
        });
        m_anzeige.push_back([this, zweck] { zweck->setCurrentText(m_logik.Kopie().Verwendungszweck); });
        zeile(QStringLiteral("Bezeichnung"), EDBezeichnung);
        zeile(QStringLiteral("Institut"), EDInsitut);
        zeile(QStringLiteral("Zweck"), zweck);
        return zweck;
    }

    // The page "Teilauszahlungen": commitment rate with its tool, surcharges, "Zinsfrei bis" (from
    // `beginn` on; with `laufzeit` the term dialog beside it), the settlement choice and the grid.
    QWidget* teilauszahlungsSeite(const QString& einleitung, int nachkomma, std::function<double()> beginn, std::function<void()> laufzeit,
                                  std::function<void()> werkzeug9)
    {
        QWidget* w = nullptr;
        QVBoxLayout* v = textSeite(w, einleitung);
        auto* g = new QGridLayout;
        EDBereitstellungsZinsen = zahl(QStringLiteral("EDBereitstellungsZinsen"), 2, nachkomma, &Block::BereitstellungsZinsen);
        EDTeilZuschlag = zahl(QStringLiteral("EDTeilZuschlag"), 2, nachkomma, &Block::TeilZuschlag);
        EDTeilZinsZuschlag = zahl(QStringLiteral("EDTeilZinsZuschlag"), 2, nachkomma, &Block::TeilZinsZuschlag);
        TransparentButton9 = werkzeug(w, QStringLiteral("TransparentButton9"), QStringLiteral("Bereitstellungszinsen im Einzelnen"));
        connect(TransparentButton9, &QPushButton::clicked, this, std::move(werkzeug9));
        auto* bz = new QHBoxLayout;
        bz->addWidget(EDBereitstellungsZinsen);
        bz->addWidget(TransparentButton9);
        g->addWidget(new QLabel(QStringLiteral("Bereitstellungszinsen"), w), 0, 0);
        g->addLayout(bz, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Teilauszahlungszuschlag"), w), 1, 0);
        g->addWidget(EDTeilZuschlag, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Zinszuschlag"), w), 2, 0);
        g->addWidget(EDTeilZinsZuschlag, 2, 1);
        DPZinsfreieMonate = datum(QStringLiteral("DPZinsfreieMonate"), nullptr, std::nullopt);
        connect(DPZinsfreieMonate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
            if (!m_schreibt)
                m_logik.SetZinsfreiEnde(toDayNumber(d));
        });
        m_anzeige.push_back([this, beginn = std::move(beginn)] {
            DPZinsfreieMonate->setMinimumDate(DarlehenDatum(beginn()));
            DPZinsfreieMonate->setDate(DarlehenDatum(m_logik.ZinsfreiEnde()));
        });
        g->addWidget(new QLabel(QStringLiteral("Zinsfrei bis"), w), 0, 2);
        g->addWidget(DPZinsfreieMonate, 0, 3);
        if (laufzeit) {
            TransparentButton6 = werkzeug(w, QStringLiteral("TransparentButton6"), QStringLiteral("Laufzeit in Monaten"));
            connect(TransparentButton6, &QPushButton::clicked, this, std::move(laufzeit));
            if (QLineEdit* e = DPZinsfreieMonate->findChild<QLineEdit*>())
                e->installEventFilter(this);
            g->addWidget(TransparentButton6, 0, 4);
        }
        cbBereitZinsAt = new QComboBox(w);
        cbBereitZinsAt->setObjectName(QStringLiteral("cbBereitZinsAt"));
        cbBereitZinsAt->addItems({QStringLiteral("Zinsverrechnung"), QStringLiteral("Auszahlung")});
        connect(cbBereitZinsAt, &QComboBox::activated, this, [this](int i) { m_logik.Kopie().BereitZinsAt = i == 1; });
        m_anzeige.push_back([this] { cbBereitZinsAt->setCurrentIndex(m_logik.Kopie().BereitZinsAt ? 1 : 0); });
        g->addWidget(new QLabel(QStringLiteral("Verrechnung bei jeder"), w), 1, 2);
        g->addWidget(cbBereitZinsAt, 1, 3);
        v->addLayout(g);
        TeilZ = new TTeilZGrid(true, w);
        v->addWidget(TeilZ, 1);
        return w;
    }

    // The payout rows from the grid, normalised by the logic, back in the grid.
    void tabelleHolen() { teilHolen(m_logik.Teil, [this] { m_logik.NormalizePayouts(); }); }
    // The logic's payout rows into the grid.
    void tabelleZeigen()
    {
        TeilZ->Raster() = m_logik.Teil;
        TeilZ->Model()->Aktualisieren();
    }

    // Leaving the nominal amount above the lending limit offers to take the limit (0: none).
    void nominalVerlassen(double maximum)
    {
        if (maximum == 0 || m_logik.Kopie().NominalBetrag <= maximum)
            return;
        const QString text = QStringLiteral("Der Betrag überschreitet den Beleihungswert für eine\n\"1A-Hypothek\" des Gebäudes!\n\n"
                                            "Wollen Sie den max. Beleihungswert von:%1\nübernehmen?")
                                 .arg(FormatFinanzBetrag(maximum));
        if (MsgBoxConfirm(text, mtConfirmation, mbOk | mbIgnore) == mrOk) {
            m_logik.Kopie().NominalBetrag = maximum;
            m_logik.Kopplung(Feld::NominalBetrag);
            anzeigen();
        }
    }

    L m_logik;
    std::unique_ptr<Block> m_ergebnis;
    TKopieFelder<Block> m_felder{this, [this]() -> Block& { return m_logik.Kopie(); }, [this] { anzeigen(); }, m_schreibt, m_anzeige};

private:
    template <class R>
    std::function<void()> folge(std::optional<R> r)
    {
        if (!r)
            return nullptr;
        return [this, v = *r] {
            if constexpr (std::is_same_v<R, Feld>)
                m_logik.Kopplung(v);
            else if constexpr (requires(L& l) { l.SyncDates(v); })
                m_logik.SyncDates(v);
            else
                m_logik.UpdateTermine(v);
        };
    }
};

// Runs the form, the block already loaded into it, with its help page and topic: on OK the block is
// replaced by the edited copy (its engines rebuilt), on cancel it stays as it was.
template <class Form, class Block>
bool DarlehenFormAusfuehren(Form& form, std::unique_ptr<Block>& block, const QString& hilfePage, const QString& hilfeTopic)
{
    const QString altPage = SetFinanzHelpPage(hilfePage);
    const QString altTopic = SetFinanzHelpTopic(hilfeTopic);
    const bool ok = form.exec() == QDialog::Accepted;
    SetFinanzHelpTopic(altTopic);
    SetFinanzHelpPage(altPage);
    std::unique_ptr<Block> neu = ok ? form.Ergebnis() : nullptr;
    if (!neu)
        return false;
    neu->FillHypo();
    block = std::move(neu);
    return true;
}

} // namespace px
