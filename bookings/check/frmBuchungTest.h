#pragma once
// The booking test wizard "Kontoüberprüfung" (TFormBuchungTest): page 1 chooses the online account,
// page 2 runs the engine (fetch and comparison) and reports three result lines with links; below
// them the day panels (TBPTag with lines TBPEinzelBuchung) list the compared bookings and turnovers
// per value day, with a repair link on each open difference.
#include "bookings/check/uObjBuchungstest.h"
#include "shell/dialogs/frmAssistent.h"

#include <QFrame>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWheelEvent;

namespace px::bookings {

// One line of a day panel: payee, purpose, amount and the link, each in its cell.
class TBPEinzelBuchung : public QFrame {
    Q_OBJECT
public:
    TBPEinzelBuchung(const QString& empfaenger, const QString& vzweck, double betrag, const QString& aktion, QWidget* parent);
    QString Empfaenger, VZweck, Aktion;
    double Betrag = 0;
    int ErrorType = 0, ID = 0;
    QLabel* lblEmpfaenger = nullptr;
    QLabel* lblVZweck = nullptr;
    QLabel* lblBetrag = nullptr;
    QLabel* lblAktion = nullptr;
    // The link was clicked: the line drops its link (a deleted booking's line shrinks to 1 pixel).
    void LinkKlick(const QString& anker);
    std::function<void(QObject* sender, const QString& anker)> OnAnker;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Layout();
};

// A text shortened until it fits: "..." appended, then characters before it removed.
QString Gekuerzt(const QString& text, const QFontMetrics& fm, int breite);
// "Montag, 16.12.2024".
QString WochenTagText(double tag);

class TBPTag : public QFrame {
    Q_OBJECT
public:
    TBPTag(double tag, QWidget* parent);
    TBPEinzelBuchung* addBuchung(const QString& empfaenger, const QString& vzweck, double betrag, const QString& aktion, int errorType, int id);
    QLabel* label1 = nullptr;
    QList<TBPEinzelBuchung*> Zeilen;
    std::function<void(QObject* sender, const QString& anker)> OnAnker;

private:
    QVBoxLayout* m_layout = nullptr;
};

class TFormBuchungTest : public shell::TdlgPXAssistent {
    Q_OBJECT
public:
    explicit TFormBuchungTest(QWidget* parent = nullptr);
    ~TFormBuchungTest() override;

    bool HasNextPage(QWidget* page) override;
    bool QueryCanGoNext(QWidget*) override { return true; }
    void InitPage(int direction, QWidget* oldPage, QWidget* newPage) override;
    bool Finish() override;
    void ShowHelp() override { shell::TPXForm::ShowHelp(this); }

    void NeuerTag(double tag);
    void NeueZeile(const QString& empfaenger, const QString& vzweck, double betrag, const QString& link);
    void ClearTage();
    void ListeSperren();
    void ListeFreigeben();
    // The link dispatcher of the result lines and the day panels; sender null for a link the
    // automatic repair runs.
    void LabelTextResultAnchorClick(QObject* sender, const QString& anker);

    TObjBuchungstest* Engine() const { return m_engine.get(); }
    // Ends the run: balances recomputed, the fetched entries removed, the fetch date written back
    // while the engine says so; the engine is freed.
    void Abschliessen();
    int GewaehltesKonto() const;
    void WaehleKonto(int kontoId);
    // Scrolls the day panels by a wheel delta, a quarter of it in pixels with the rest carried to
    // the next turn; returns the pixels moved (forward is positive and scrolls up).
    int MausRad(int delta);

    QWidget* TabKontoauswahl = nullptr;
    QWidget* TabVerarbeitung = nullptr;
    QLabel* lblText = nullptr;
    QComboBox* CBKto = nullptr;
    QCheckBox* chbxTestEmpf = nullptr;
    QLabel* LabelPunkt1 = nullptr;
    QLabel* LabelPunkt2 = nullptr;
    QLabel* LabelPunkt3 = nullptr;
    QLabel* ImageOK1 = nullptr;
    QLabel* ImageFalse1 = nullptr;
    QLabel* ImageOK2 = nullptr;
    QLabel* ImageFalse2 = nullptr;
    QLabel* ImageOK3 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QList<TBPTag*> Tage;
    bool KeineOnlineKonten = true;
    bool AutoBehebenOffen = false;
    // What the last automatic repair did and why it stopped (empty when it ran through).
    TReparaturErgebnis LetzteReparatur;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void KontoauswahlInit();
    void VerarbeitungInit();
    void ZeigeErgebnis();
    void LinksAusfuehren(const QStringList& links, bool nurGrenz);
    void BilderVerstecken();
    QWidget* m_tageHost = nullptr;
    QVBoxLayout* m_tageLayout = nullptr;
    std::unique_ptr<TObjBuchungstest> m_engine;
    int m_radRest = 0;
};

// Runs the wizard modally for the account (offline: start without a preselected online account);
// true when it ended with OK.
bool ExecBuchungTest(int kontoId, bool offline);

} // namespace px::bookings
