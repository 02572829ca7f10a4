/* The light banking library's C interface: create an object, call its function with a key=value
 * request (single-byte text, entries separated by the character 3) and receive the answer, which the
 * library allocates and nbl_free releases, then destroy the object. */
#ifndef PX_NETBANKLITE_H
#define PX_NETBANKLITE_H
#ifdef __cplusplus
extern "C" {
#endif

typedef struct nbl_object nbl_object;

/* A new object; null with *rc set (-1019: no banking contacts on this system). */
nbl_object* nbl_create(int* rc);
/* 0 with the answer in *kvb_out; -1 when the function failed (the answer then holds RC -1). */
int nbl_funktion(nbl_object* object, const char* kvb_in, char** kvb_out);
void nbl_free(char* text);
void nbl_destroy(nbl_object* object);

#ifdef __cplusplus
}
#endif
#endif
