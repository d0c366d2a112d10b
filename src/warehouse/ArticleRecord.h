#pragma once

#include <common/RecordFile.h>
#include <common/RecordLayout.h>

#include <QString>

// The article file: one record per article or service, 32 text fields of fixed capacity.
// The article editor writes whole records; the article pickers of the documents, invoices and
// stock movements rewrite only "Giacenza" and "Valore" of an existing record in place.
//
// Field names, in record order (the card's edit or hidden label is named after the field):
// Codice, Tipologia, Marca, Modello, Accessori, Descrizione, Fornitore, Recapiti, Data, Costo,
// Valore, Documento, Ordine, Prezzo, PercIva, Prezzo_con_Iva, Collocazione, Giacenza,
// Sottoscorta, Consumo, Aderenza, Rumore, Onde, Note, File01..File03, Desc01..Desc03,
// Cartella, CartellaDesc.
inline const QString ArticleFileName = QStringLiteral("Magazzino.pro");
inline constexpr int ArticleRecordSize = 4877;

const RecordLayout& ArticleLayout();

// The article file in the program folder.
QString ArticleFilePath();
// The article file as a record file; created empty by its first write.
RecordFile ArticleFile(const QString& path = ArticleFilePath());
