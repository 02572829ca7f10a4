#pragma once
// One regular payment as a German sentence whose changeable words are links, with the amount,
// payee, date and comment edits between them. The frame holds the values; its hosts store them.
#include <QFrame>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;

namespace px::controls {
class TVeltrumEdit;
class TVeltrumPopupCalendar;
} // namespace px::controls

namespace px::payments {

// The interval captions by their Tag 1..8 ("jede Woche" .. "jährlich").
QString IntervallText(int intervall);

// The sentence parts without widgets: what each label shows for the values.
struct TZahlungsSatz {
    QString text1, text2, text3, text4, text6;
};
TZahlungsSatz BaueZahlungsSatz(int vorzeichen, int intervall, bool genau, int zahlungsArt, double endDatum, const QString& kontoname);
// The account name cut so that fits(name) holds: first 3 characters off, then 2 more at a time
// while the name has more than 10 characters; a cut name ends with "...".
QString KuerzeKontoname(const QString& name, const std::function<bool(const QString&)>& passt);

class TFrameZahlung : public QFrame {
    Q_OBJECT
public:
    explicit TFrameZahlung(QWidget* parent = nullptr);
    ~TFrameZahlung() override;

    // Values the hosts read and write directly.
    int Vorzeichen = -1;  // -1 expense, +1 income
    int Intervall = 4;    // 1..8
    int ZahlungsArt = 3;  // 3 real account movement, 4 forecast only
    bool BetragIstGenau = true;
    double EndDatum = 0;  // 0: none
    int KontoID = 0;
    int EmpfaengerID = -1; // -1 typed by hand, 0 no payee named
    int KategorieID = 0;
    int TerminID = 0;
    bool IsNeu = true;
    bool IsGeloescht = false;
    bool IsModified = false;
    std::function<void(TFrameZahlung*)> OnZahlungLoeschen;
    std::function<void(TFrameZahlung*)> OnZahlungNeu;
    // An interval chosen in the sentence's menu; without it the frame takes the interval itself.
    std::function<void(int intervall)> OnIntervallClick;

    void SetVorzeichen(int v);
    void SetIntervall(int v);
    void SetZahlungsArt(int v);
    int GetZahlungsArt() const { return ZahlungsArt; }
    void SetBetragIstGenau(bool v);
    void SetEndDatum(double d);
    void SetKontoID(int id);
    void SetKategorieID(int id);
    void SetDatum(double d);
    double GetDatum() const;
    void SetVerwendungszweck(const QString& t);
    QString GetVerwendungszweck() const;
    // The sign goes to Vorzeichen (above 0 income, else expense), the edit gets the absolute value.
    void SetBetrag(double b);
    double GetBetrag() const;
    // 0 writes "\"unbekannt\"" into the payee edit.
    void SetEmpfaengerID(int id);
    int GetEmpfaengerID() const;
    // Writes the payee text without counting it as typed.
    void SetEmpfaengerName(const QString& name);
    QString GetEmpfaengerName() const;
    // Signed amount not 0 and no end date or the date before it; shows the status image.
    bool UpdateStatusOk();
    void UpdateText();
    // A link of the sentence clicked (by its name).
    void OnAnchorClick(const QString& link);
    void dfEmpfaengerButtonClick();

    QLabel* lblText1 = nullptr;
    QLabel* lblText2 = nullptr;
    QLabel* lblText3 = nullptr;
    QLabel* lblText4 = nullptr;
    QLabel* lblText6 = nullptr;
    QLabel* lblDatum = nullptr;
    QLabel* lblKategorie = nullptr;
    QLabel* imgStatusOk = nullptr;
    QLabel* imgDelete = nullptr;
    QLabel* imgAdd = nullptr;
    QLabel* imgVorschlag = nullptr;
    controls::TVeltrumEdit* dfBetrag = nullptr;
    QLineEdit* dfEmpfaenger = nullptr;
    controls::TVeltrumPopupCalendar* dfDatum = nullptr;
    QLineEdit* dfVerwendungszweck = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void checkStatus();
    void zahlungsvorschlag();
    void aktion(int argument);
    bool m_laden = false;
};

} // namespace px::payments
