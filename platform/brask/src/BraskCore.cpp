// BraskCoreLib is built here; its classes arrive with the REST backend.
