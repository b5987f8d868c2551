#pragma once
// KX_LIBRARY_LOCAL marks what the library uses only inside itself: class
// names, attribute tables, module texts and the helper templates behind the
// generic attribute interface. Hosts reach all of them through virtual
// functions, never by symbol, so they stay out of the dynamic symbol table:
// the linker binds them once, instead of the dynamic loader looking up each
// reference every time a host starts. A host that names one of them directly
// gets its own copy, with the same value.

#define KX_LIBRARY_LOCAL [[gnu::visibility("hidden")]]
