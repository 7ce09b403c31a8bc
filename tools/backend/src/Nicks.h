// Nicks as the rules compare them. A nick names its player for every other one (mails, private
// messages, chat lines, rankings), so two nicks that read alike are one nick: they are compared
// in a canonical form (NFKC, case folded, default-ignorable code points dropped, look-alike
// punctuation and spaces lumped together, spaces trimmed and each run of them made one). A text
// holding a code point that no nick shows (a control or format character such as a zero-width
// space or a right-to-left mark, a line or paragraph separator, a private-use, surrogate or
// unassigned code point), or nothing but spaces, or that is not UTF-8, is no nick at all.
// Letters of different scripts that only look alike (a Cyrillic "а" beside a Latin "a") stay
// different nicks: telling them apart needs the confusables table, which no canonical form holds.
#pragma once

#include <optional>
#include <string>

namespace backend
{
// The canonical form of a nick, or nothing when the text is no nick.
std::optional<std::string> CanonicalNick(const std::string& text);

// The canonical form of any text, for nicks stored before these rules: what no nick shows is
// dropped (a text that is not UTF-8 stays as it is), so a stored look-alike still holds its nick.
std::string NickKey(const std::string& text);
} // namespace backend
