#pragma once
// What a viewer shows beside a written PDF document: bookmarks to its pages, links on a page that go
// to another page, and the title in place of the file name. Positions are PDF points from the
// bottom of their page.
#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

namespace px::reports {

struct TPdfLesezeichen {
    QString titel;
    int seite = 1;     // from 1
    double oben = 0;   // the top the viewer scrolls to, fitting the page's width
};

struct TPdfVerweis {
    int seite = 1;     // the page the link area lies on
    QRectF flaeche;    // left, bottom, width, height
    int zielSeite = 1;
    double zielOben = 0;
};

// Adds the bookmarks (top level, in order) and links to the document in place; false with the
// reason when the document cannot be read or written, the document then unchanged.
bool PdfGliederungEinfuegen(QByteArray& pdf, const QList<TPdfLesezeichen>& lesezeichen, const QList<TPdfVerweis>& verweise,
                            QString* fehler = nullptr);

} // namespace px::reports
