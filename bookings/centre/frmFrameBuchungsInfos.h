#pragma once
// The booking info frame of the booking centre: how the focused booking's category stands against its
// budget in the period that holds the booking's value date, and the upcoming payments below.
#include <QFrame>

namespace px::bookings {

class TFrameBuchungsInfos : public QFrame {
    Q_OBJECT
public:
    explicit TFrameBuchungsInfos(QWidget* parent = nullptr);
    ~TFrameBuchungsInfos() override;

    // valuta and betrag are those of the focused booking (or split part).
    void LoadBuchungsInfos(int kontoId, bool mitZahlungen, int kategorieId, double valuta, double betrag);
};

} // namespace px::bookings
