// The C interface between the program and a plug-in library.
//
// The library exports one C entry, REALPluginMain, which the host calls right
// after loading it with a resolver: a host function that turns a name into
// the address of another host function. Through it the plug-in reaches
// "RegisterPluginVersion" and "PluginRegisterMethod" and hands over one
// method record per function it offers. The program then binds each function
// it needs by the record's declaration text, byte for byte.
//
// This header is shared by both sides and must stay plain C: the plug-in is
// built on its own, against nothing but the C and maths libraries.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A declared "boolean" argument: zero is false, any other value is true.
typedef uint8_t PluginBoolean;

// Untyped address of a registered function; the binder casts it to the
// function type that the declaration text describes.
typedef void (*PluginFunction)(void);

// One registered method. The interface was designed for 32-bit hosts, where
// a record is four 32-bit words (16 bytes). The three address fields are
// pointer-sized, so on x86-64 the record is 8 + 8 + 8 + 4 bytes plus 4 bytes
// of padding, 32 bytes in all; both sides use this same definition, so the
// layout always agrees.
typedef struct REALmethodDefinition {
  PluginFunction function;  // entry address of the method
  PluginFunction setter;    // always null for plain methods
  const char* declaration;  // NUL-terminated 7-bit ASCII declaration text
  uint32_t flags;           // always 0 for plain methods
} REALmethodDefinition;

typedef void* (*PluginResolver)(const char* name);
typedef void (*PluginRegisterVersionFunction)(int32_t version);
typedef void (*PluginRegisterMethodFunction)(const REALmethodDefinition* record);
typedef void (*PluginEntryFunction)(PluginResolver resolver);

// The name of the one symbol a plug-in library exports.
#define PLUGIN_ENTRY_NAME "REALPluginMain"

#ifdef __cplusplus
}
#endif
