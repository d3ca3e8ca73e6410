// The loopback server of the HTTP suite, built into this suite as well.
#include "http/TestHttpServer.cpp"
