#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace wc {

// The save serializer: one JSON value per key in "savefile.json" in the data folder.
// Values go through the field descriptions (FieldIO), so numbers, strings, vectors,
// lists and records with `static void describe(RecordBuilder<R>&)` all work. Every save
// hands a copy to the writer thread, which rewrites the file crash-safely.
class SaveFile {
public:
    template <class T> static void save(const std::string& key, const T& value) { put(key, FieldIO<T>::write(value)); }
    // `def` when the key is missing; fields that do not read keep their value from `def`
    // (each problem is logged once with the key).
    template <class T> static T load(const std::string& key, const T& def) {
        const nlohmann::json* j = find(key);
        if (!j) return def;
        T v = def;
        LoadContext c;
        c.file = filePath();
        c.objectPath = key;
        FieldIO<T>::read(v, *j, c);
        return v;
    }
    static bool exists(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteFile();

    static std::string filePath();
    // Registers the run reset; idempotent.
    static void install();

private:
    static void put(const std::string& key, nlohmann::json value);
    static const nlohmann::json* find(const std::string& key);
};

}  // namespace wc
