/*
 * Folds collection keys to one case and raises the runtime's errors for a bad index, a missing key
 * and a repeated key.
 */
#include "platform/Collection.h"

#include <QString>

namespace kelvo::collection_detail {

std::string foldKey(std::string_view key) {
    std::string folded(key);
    bool ascii = true;
    // Pure ASCII is lowered in place, "Ab" to "ab"; any byte from 0x80 up sends the whole key
    // through Qt's case folding as UTF-8.
    for (char& c : folded) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) ascii = false;
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (ascii) return folded;
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())).toCaseFolded().toStdString();
}

void badIndex() { raise(9, "Collection", "Subscript out of range"); }
void missingKey() { raise(5, "Collection", "Invalid procedure call or argument"); }
void duplicateKey() { raise(457, "Collection", "This key is already associated with an element of this collection"); }

}  // namespace kelvo::collection_detail
