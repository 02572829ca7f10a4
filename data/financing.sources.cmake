# The financing tables, their template and stored queries, the financing data module and the file
# maintenance (compaction, structure alignment) form the library px_data_financing (see below).
