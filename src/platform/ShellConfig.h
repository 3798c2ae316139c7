#pragma once
// Build settings of the bridge to the Java shell.
//
// GAME_JAVA_METHOD_DIRECTORY: class path of the shell's call-back class that
// every CallJava operation calls.
//
// GAME_SHELL_PACKAGES: the shell packages whose call-back class CallCpp this
// build exports native methods for, as an X-macro list. Each entry gives the
// package's class path in native-method form ("com_x_call_CallCpp"; an "_"
// inside a package segment is written "_1"), how setAccessToken posts and how
// setQofParam posts:
//   X(mangled class, TOKEN_POSTS_7 | TOKEN_POSTS_15 | TOKEN_IGNORED,
//                    QOF_POSTS_8 | QOF_IGNORED)
// A build may pass -DGAME_SHELL_PACKAGES_FILE="path/to/list.h" to replace
// the defaults below.
//
// GAME_SHELL_OWN_PACKAGE: the entry of that list that belongs to the shell
// named by GAME_JAVA_METHOD_DIRECTORY (the desktop stand-in calls its
// call-backs).

#ifndef GAME_JAVA_METHOD_DIRECTORY
#define GAME_JAVA_METHOD_DIRECTORY "com/kelo/football/desktop/call/CallJava"
#endif

#ifdef GAME_SHELL_PACKAGES_FILE
#include GAME_SHELL_PACKAGES_FILE
#endif

#ifndef GAME_SHELL_PACKAGES
#define GAME_SHELL_PACKAGES(X)                                           \
    X(com_kelo_football_desktop_call_CallCpp, TOKEN_POSTS_7, QOF_POSTS_8) \
    X(com_kelo_football_channela_call_CallCpp, TOKEN_POSTS_15, QOF_POSTS_8) \
    X(com_kelo_football_legacy_call_CallCpp, TOKEN_IGNORED, QOF_IGNORED)
#endif

#ifndef GAME_SHELL_OWN_PACKAGE
#define GAME_SHELL_OWN_PACKAGE com_kelo_football_desktop_call_CallCpp
#endif
