#include "standins/phone/modules/Forward.h"

#define FAMILY_GLUEAPI PHONE_OMIT
#define FAMILY_HUBAPI PHONE_OMIT
#define FAMILY_VOLAPI PHONE_OMIT
#define FAMILY_MEDAPI PHONE_EXPORT
#define FAMILY_ReplAPI PHONE_OMIT

#define TELA_FUNCTION(family, name, Result, parameters) FAMILY_##family(name, Result parameters)
#include "standins/phone/Functions.inc"
