# Table rows as XML (QtXml only).
list(APPEND DATA_SOURCES uXmlDatensatz.cpp)
