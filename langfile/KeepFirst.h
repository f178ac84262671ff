#pragma once

#include <QHash>

#include <type_traits>

namespace langfile {

// The first value given for a name wins over later ones: a name already held keeps its value.
template <typename Key, typename T>
void KeepFirst(QHash<Key, T>& hash, const std::type_identity_t<Key>& key,
               const std::type_identity_t<T>& value) {
  if (!hash.contains(key)) hash.insert(key, value);
}

}  // namespace langfile
