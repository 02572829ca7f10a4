/*
 * Works on a finished PDF held in memory: bookmarks go into the catalog as an outline, links go to
 * their pages as annotations, and viewers are told to show the title. All changes are made in
 * qpdf's object tree first, and the caller's bytes are replaced only after the new document has
 * been written out in full. A bad page number or an unreadable document throws and ends in the one
 * handler, so a failed run leaves the bytes as they were.
 */
#include "reports/print/uPdfGliederung.h"

// qpdf 11 holds its objects in std::shared_ptr; its old holder type is not wanted at all.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>
#include <vector>

namespace px::reports {

namespace {

using Obj = QPDFObjectHandle;

Obj Seite(const std::vector<QPDFPageObjectHelper>& seiten, int seite)
{
    // Tested before the cast, since a negative number turned into size_t would be huge. With 3
    // pages, 0 and 4 both throw and page 3 is index 2.
    if (seite < 1 || size_t(seite) > seiten.size())
        throw std::runtime_error("no page " + std::to_string(seite));
    return seiten[size_t(seite - 1)].getObjectHandle();
}

Obj Ziel(const std::vector<QPDFPageObjectHelper>& seiten, int seite, double oben)
{
    Obj a = Obj::newArray();
    a.appendItem(Seite(seiten, seite));
    a.appendItem(Obj::newName("/FitH"));
    a.appendItem(Obj::newReal(oben, 2));
    return a;
}

} // namespace

bool PdfGliederungEinfuegen(QByteArray& pdf, const QList<TPdfLesezeichen>& lesezeichen, const QList<TPdfVerweis>& verweise, QString* fehler)
{
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        // qpdf reads from this memory without copying it, so pdf must stay unchanged until write()
        // is done.
        q.processMemoryFile("export.pdf", pdf.constData(), size_t(pdf.size()));
        const std::vector<QPDFPageObjectHelper> seiten = QPDFPageDocumentHelper(q).getAllPages();
        Obj root = q.getRoot();
        if (!lesezeichen.isEmpty()) {
            Obj gliederung = q.makeIndirectObject(Obj::newDictionary());
            gliederung.replaceKey("/Type", Obj::newName("/Outlines"));
            std::vector<Obj> eintraege;
            for (const TPdfLesezeichen& l : lesezeichen) {
                Obj e = q.makeIndirectObject(Obj::newDictionary());
                e.replaceKey("/Title", Obj::newUnicodeString(l.titel.toStdString()));
                e.replaceKey("/Parent", gliederung);
                e.replaceKey("/Dest", Ziel(seiten, l.seite, l.oben));
                // Links neighbours both ways; the first entry gets no /Prev and the last no /Next,
                // which is how a viewer finds the ends.
                if (!eintraege.empty()) {
                    e.replaceKey("/Prev", eintraege.back());
                    eintraege.back().replaceKey("/Next", e);
                }
                eintraege.push_back(e);
            }
            gliederung.replaceKey("/First", eintraege.front());
            gliederung.replaceKey("/Last", eintraege.back());
            // Positive, so the list is shown open; it equals the number of entries because none
            // has children.
            gliederung.replaceKey("/Count", Obj::newInteger(qint64(eintraege.size())));
            root.replaceKey("/Outlines", gliederung);
            root.replaceKey("/PageMode", Obj::newName("/UseOutlines"));
        }
        for (const TPdfVerweis& v : verweise) {
            Obj seite = Seite(seiten, v.seite);
            Obj link = q.makeIndirectObject(Obj::newDictionary());
            link.replaceKey("/Type", Obj::newName("/Annot"));
            link.replaceKey("/Subtype", Obj::newName("/Link"));
            // In PDF the y axis points up, so top() is the lower edge here: QRectF(50, 100, 200,
            // 12) gives the corners 50, 100 and 250, 112.
            link.replaceKey("/Rect", Obj::newFromRectangle(QPDFObjectHandle::Rectangle(v.flaeche.left(), v.flaeche.top(), v.flaeche.right(), v.flaeche.bottom())));
            link.replaceKey("/Border", Obj::parse("[0 0 0]"));
            link.replaceKey("/Dest", Ziel(seiten, v.zielSeite, v.zielOben));
            Obj liste = seite.getKey("/Annots");
            if (!liste.isArray()) {
                liste = Obj::newArray();
                seite.replaceKey("/Annots", liste);
            }
            // The handle shares its array with the page, so this also extends the page's own list,
            // a freshly made one included.
            liste.appendItem(link);
        }
        Obj anzeige = Obj::newDictionary();
        anzeige.replaceKey("/DisplayDocTitle", Obj::newBool(true));
        root.replaceKey("/ViewerPreferences", anzeige);
        QPDFWriter w(q);
        w.setOutputMemory();
        w.write();
        const std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
        pdf = QByteArray(reinterpret_cast<const char*>(b->getBuffer()), qsizetype(b->getSize()));
        return true;
    } catch (const std::exception& e) {
        if (fehler)
            *fehler = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace px::reports
