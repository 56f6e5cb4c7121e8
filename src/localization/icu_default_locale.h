#pragma once
// ICU's default locale, settled before another thread may change the
// process's locale.

namespace tavlen {

// Has ICU work out its default locale now, from the process's locale and
// the environment as they are at this moment. ICU does that the first time
// it needs the default (opening a collator does), by reading the name of
// the process's locale; a thread that sets the process's locale meanwhile
// (making Qt's application object does) replaces and frees that name under
// the reader. Calling it again changes nothing.
void SettleIcuDefaultLocale();

}  // namespace tavlen
