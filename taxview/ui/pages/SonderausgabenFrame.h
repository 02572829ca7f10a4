#pragma once
// The special expenses page and the insurance page. Both edit the same block of the record, each its
// own five lines, carrying the other page's lines along; both can ask before applying when the
// warnings switch is on.
#include "taxview/ui/pages/uEinspaltenSeite.h"

namespace px::taxview {

using TSonderausgabenSeite = TSteuerBlockSeite<TSteuerSonderausgaben, &TSteuerfall::sonderausgaben>;

class TSonderausgabenFrame : public TSonderausgabenSeite {
    Q_OBJECT
public:
    explicit TSonderausgabenFrame(QWidget* parent = nullptr);
    void LoadFrame() override;
    // The question before applying, empty when there is none.
    QString Warnung() const;

    QLineEdit* dxCurEdtAbziehbar = nullptr;
    QLineEdit* dxCurEdtSpenden = nullptr;
    QLineEdit* dxCurEdtSchulgeld = nullptr;
    QLineEdit* dxCurEdtRiesterEigen = nullptr;
    QLineEdit* dxCurEdtRiesterZulage = nullptr;
    TSeitenZeilen Zeilen;
};

class TVersicherungenFrame : public TSonderausgabenSeite {
    Q_OBJECT
public:
    explicit TVersicherungenFrame(QWidget* parent = nullptr);
    void LoadFrame() override;
    QString Warnung() const;
    // The voluntary care insurance line is open for taxpayers born after 31.12.1957.
    static bool PflegeOffen(double geburtstag);

    QLineEdit* dxCurEdtPflegeVerFreiw = nullptr;
    QLineEdit* dxCurEdtPflegeVerKapital = nullptr;
    QLineEdit* dxCurEdtPflegeVerAndere = nullptr;
    QLineEdit* dxCurEdtRuerup = nullptr;
    QLineEdit* dxCurEdtAGSteuerfreiBeitrag = nullptr;
    TSeitenZeilen Zeilen;
};

} // namespace px::taxview
