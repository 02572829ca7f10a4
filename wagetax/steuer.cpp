#include "wagetax/steuer.h"

#include "wagetax/GehaltXml.h"

#include <QByteArray>
#include <mutex>

extern "C" const char* getGEHALT(const char* request)
{
    // Each calling thread has its own answer, so callers on several threads never overwrite each
    // other's; the work itself is serialised.
    static std::mutex lock;
    static thread_local QByteArray answer;
    const std::lock_guard<std::mutex> guard(lock);
    try {
        answer = request ? px::wagetax::answerRequest(QByteArray(request))
                         : px::wagetax::errorAnswer("0x1000");
    } catch (...) {
        answer = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                   "<GEHALTSRECHNER><ERGEBNIS>RC_ERROR</ERGEBNIS>"
                                   "<MELDUNG>0x1000</MELDUNG></GEHALTSRECHNER>\n");
    }
    return answer.constData();
}
