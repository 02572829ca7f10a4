#pragma once
// The payment calendar page (TFormTerminKalender, history name "Kalender"): six weeks from a Monday,
// each day listing its bookings, schedule occurrences, loan instalments and the expected tax result,
// with a day view of the selected day below.
#include "planning/pages/uKalenderDaten.h"
#include "shell/global/uPXForm.h"

#include <QPointer>
#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;

namespace px::planning {

class TFrameKalenderTag;

class TFormTerminKalender : public shell::TPXForm {
    Q_OBJECT
public:
    static constexpr char kBarButton[] = "btnKalender";
    explicit TFormTerminKalender(QWidget* parent = nullptr);
    ~TFormTerminKalender() override;

    void ShowPage(int param);
    void RefreshPage() { FillKalender(); }
    void SetDatum(double datum);
    void SetMonat(int jahr, int monat, int tag);
    int GetIndexByDate(double datum) const { return TKalenderDaten::IndexVon(m_erster, datum); }
    void FillKalender();
    void ClearTage();
    void ShowTagesAnsicht(int index);
    void TerminBearbeiten(int terminId);
    void FillKontoAuswahl();
    void ArbeitsbereichGenerieren();
    bool OnAnchor(const QString& name);

    // Navigation as the buttons and the popup do it.
    void NaechsterMonat(int richtung);
    void NaechstesJahr(int richtung);
    void Heute();
    void SetKontoFilter(int kontoId);
    void lbShowTagClick();
    // The shown month's entries as a list: printed, or into a PDF file; false when not done.
    bool Drucken();
    bool ExportPdf();
    QList<QStringList> DruckZeilen() const;

    // Message 2024 and 2025 handlers, reached through queued calls.
    void WMSELECTDAY(int index, int modus);
    void WMBuchungOeffnen(int id, int art);

    const std::array<TFrameKalenderTag*, KalenderTage>& Tage() const { return m_tage; }
    TFrameKalenderTag* Tag(int index) const { return index >= 1 && index <= KalenderTage ? m_tage[size_t(index - 1)] : nullptr; }
    int SelectedIndex() const { return m_selected; }
    double AktuellesDatum() const { return m_datum; }
    double ErsterTag() const { return m_erster; }
    int KontoFilter() const { return m_konto; }
    QString TitelText() const;
    QString TagesTitel() const;
    bool TagesAnsichtSichtbar() const;
    const QList<TKalenderEintrag>& TagesEintraege() const { return m_tagesEintraege; }
    QString HoverAnker() const { return m_hover; }
    void SetHoverAnker(const QString& a) { m_hover = a; }

    QWidget* pnlFormWindow = nullptr;
    QComboBox* cbAuswahl = nullptr;
    QLabel* lblTitel = nullptr;
    QPushButton *btnYearPrev = nullptr, *btnMonthPrev = nullptr, *btnMonthNext = nullptr, *btnYearNext = nullptr;
    QDateEdit* dtedDatum = nullptr;
    QWidget* pnlMonat = nullptr;
    QWidget* pnlTagesAnsicht = nullptr;
    QLabel* pnlTagTitel = nullptr;
    QLabel* lbShowTag = nullptr;
    QScrollArea* ScrollBoxTag = nullptr;
    QLabel* lblTag = nullptr;
    QSplitter* Splitter = nullptr;
    QMenu* ElPopupMenuTag = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void TageAnlegen();
    void DatumsfeldSetzen(double datum);
    void Auswaehlen(int index);
    void SplitterGezogen();

    std::array<TFrameKalenderTag*, KalenderTage> m_tage{};
    double m_erster = 0;
    double m_datum = 0;
    int m_selected = 0;
    int m_konto = 0;
    QString m_hover;
    QList<TKalenderEintrag> m_tagesEintraege;
    bool m_datumSperre = false;
};

TFormTerminKalender* FormTerminKalender();

// Refills the 42 cells from a built month, each cell's lines placed once.
void KalenderZellenFuellen(const std::array<TFrameKalenderTag*, KalenderTage>& tage, const TKalenderMonat& monat);

namespace frmTerminKalender {
QWidget* generateForm();
void destroyForm();
void showForm(qintptr param);
} // namespace frmTerminKalender

} // namespace px::planning
